-- Once, a moment after the editor opens: the editor becomes 620 x 360, its content with it.
WIDTH = 620
HEIGHT = 360

function resize()
  document:getComponentByName("meters"):setBounds(0, 0, WIDTH, HEIGHT)
  panel:setBounds(0, 0, WIDTH, HEIGHT)
end

document:createTimer("resize()", 0.3, 0, false)
