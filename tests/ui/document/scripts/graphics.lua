-- A graphics, its attributes and a graphics state, from a script. The whole file runs as one
-- call, so the graphics it gets stays valid throughout.

local g = panel:getGraphics()
check_equal(swig_type(g), "ui::Graphics *", "the panel's graphics")
check(swig_equals(g, panel:getGraphics()), "one graphics for the whole call")
local child = ui.Panel()
check_equal(child:getGraphics(), nil, "a component outside the tree has no graphics")
panel:add(child)
check(swig_equals(child:getGraphics(), g), "a child draws with its panel's graphics")

-- Attributes come back as they were set.
g:setColor(ui.Color(1, 0, 0, 1))
check(g:getColor() == ui.Color(1, 0, 0, 1), "colour")
g:setLineWidth(2.5)
check_equal(g:getLineWidth(), 2.5, "line width")
g:setBlendFactors(ui.BLEND_FACTOR_ONE, ui.BLEND_FACTOR_ZERO)
check_equal(g:getSourceBlendFactor(), ui.BLEND_FACTOR_ONE, "source factor")
check_equal(g:getDestinationBlendFactor(), ui.BLEND_FACTOR_ZERO, "destination factor")
g:setColorMask(true, false, true, false)
local r, gr, b, a = g:getColorMask()
check(r == true and gr == false and b == true and a == false, "colour mask as four booleans")
g:setColorModulateEnabled(true)
check(g:isColorModulateEnabled(), "colour modulation")
g:setLineSmoothingEnabled(false)
check(not g:isLineSmoothingEnabled(), "line smoothing")

-- The paint is the script's own copy: setting another leaves it as it was.
local paint = g:getPaintPattern()
check_equal(swig_type(paint), "ui::PaintPattern *", "paint pattern")
g:setColor(ui.Color(0, 0, 1, 1))
check(paint:getColor(0, 0) == ui.Color(1, 0, 0, 1), "the copy keeps red")
check(g:getPaintPattern():getColor(0, 0) == ui.Color(0, 0, 1, 1), "the graphics has blue")
g:setPaintPattern(ui.Gradient(ui.Color(0, 0, 0, 1), ui.Color(1, 1, 1, 1), 0, 0, 10, 0))
check(g:getColor() == ui.Color(0, 0, 0, 1), "a gradient's colour at the origin")

-- Clip and translation: the clip stays on the panel while user space moves.
g:setClip(0, 0, 10, 10)
g:setClipEnabled(true)
check(g:isClipEnabled(), "clip enabled")
check(g:getClipBounds() == ui.Rectangle(0, 0, 10, 10), "clip")
check(g:hitClip(5, 5, 10, 10), "overlap")
check(not g:hitClip(10, 0, 5, 5), "touching edges do not overlap")
g:translate(2, 3)
check(g:getClipBounds() == ui.Rectangle(-2, -3, 10, 10), "clip in the moved user space")
g:clipRect(0, 0, 4, 4)
check(g:getClipBounds() == ui.Rectangle(0, 0, 4, 4), "narrowed clip")
g:setClip(ui.Rectangle(1, 1, 2, 2))
check(g:getClipBounds() == ui.Rectangle(1, 1, 2, 2), "clip from a rectangle")
g:translate(-2, -3)
check(g:getClipBounds() == ui.Rectangle(3, 4, 2, 2), "the clip where it was set")

-- Fonts and measuring.
local font = ui.Font("SansSerif", ui.FONT_STYLE_PLAIN, 20)
g:setFont(font)
check(g:getFont() == font, "font")
local bounds = g:getStringBounds("Hello")
check(bounds:getWidth() > 0 and bounds:getHeight() > 0, "text has a size")
check(bounds == g:getStringBounds(font, "Hello"), "the current font is the font given")
check(g:getStringBounds(ui.Font("SansSerif", ui.FONT_STYLE_PLAIN, 10), "Hello"):getWidth() < bounds:getWidth(),
      "a smaller font measures narrower")
check_equal(g:getFontMetrics():getHeight(), g:getFontMetrics(font):getHeight(), "font metrics")
check_equal(g:getLineMetrics():getAscent(), g:getLineMetrics(font):getAscent(), "line metrics")

-- Drawing calls are taken, integers or not.
g:drawArc(0, 0, 10, 10, 0, 90)
g:fillArc(0, 0, 10, 10, 0, 90)
g:drawLine(0, 0, 10, 10)
g:drawLine(0.5, 0.5, 9.5, 9.5)
g:drawOval(0, 0, 5, 5)
g:fillOval(0, 0, 5, 5)
g:drawRect(0, 0, 5, 5)
g:fillRect(0, 0, 5, 5)
g:drawRoundRect(0, 0, 5, 5, 2, 2)
g:fillRoundRect(0, 0, 5, 5, 2, 2)
g:drawString("text", 1, 2)
g:drawString("text", 1.5, 2.5)
local image = ui.BufferedImage(4, 4, ui.BUFFERED_IMAGE_TYPE_INT_RGBA)
g:drawImage(image, 0, 0)
g:drawImage(image, 0, 0, 2, 2)
g:drawImage(image, 0, 0, 4, 4, 0, 0, 2, 2)
g:drawPolygon({0, 10, 5}, {0, 0, 8})
g:drawPolyline({0, 10, 5}, {0, 0, 8})
g:fillPolygon({0, 10.5, 5}, {0, 0, 8.25})
g:fillPolygon({}, {})
check_error(function() g:fillPolygon({0, 1}, {0}) end,
            line_above() .. "Error in Graphics_fillPolygon, the coordinate tables differ in length")
check_error(function() g:drawPolygon({0, "x"}, {0, 1}) end,
            line_above() .. "Error in Graphics_drawPolygon (arg 2), element 2 is not a number")
check_error(function() g:drawPolyline(nil, {0}) end,
            line_above() .. "Error in Graphics_drawPolyline (arg 2), expected 'table' got 'nil'")

-- A state round trip.
local fresh = ui.GraphicsState(g)
g:translate(5, 5)
g:setColor(ui.Color(0, 1, 0, 1))
g:setClipEnabled(false)
g:setLineWidth(7)
fresh:restore(g)
check(g:getClipBounds() == ui.Rectangle(3, 4, 2, 2), "the transform and clip are back")
check(g:getColor() == ui.Color(0, 0, 0, 1), "the paint is back")
check(g:isClipEnabled(), "the clip flag is back")
check_equal(g:getLineWidth(), 2.5, "the line width is back")
check(g:getFont() == font, "the font is back")

-- A state written to a file of the io library.
local state = ui.GraphicsState(g)
local name = os.tmpname()
local file = io.open(name, "w")
state:writeToFile(file)
file:close()
local lines = {}
for line in io.lines(name) do lines[#lines + 1] = line end
os.remove(name)
check_equal(#lines, 10, "ten lines")
check_equal(lines[1], "Source Blend Factor: 0", "source")
check_equal(lines[2], "Destination Blend Factor: 3", "destination")
check_equal(lines[3], "Color Mask: 1 0 1 0", "mask")
check_equal(lines[4], "Clip Enabled: 1", "clip flag")
check_equal(lines[5], "Clip Bounds: 3 4 2 2", "clip")
check_equal(lines[6], "Color Modulate Enabled: 1", "modulation")
check_equal(lines[7], "Color: 0.000000 0.000000 0.000000 1.000000", "colour")
check_equal(lines[8], "Line Width: 2.500000", "line width")
check_equal(lines[9], "Line Smoothing Enabled: 0", "smoothing")
check_equal(lines[10], "Transform: 1.000000 0.000000 0.000000 1.000000 0.000000 0.000000", "transform")
check_error(function() state:writeToFile(file) end,
            line_above() .. "Error in GraphicsState_writeToFile (arg 2), the file is closed")
check_error(function() state:writeToFile(name) end,
            line_above() .. "Error in ui::GraphicsState::writeToFile (arg 2), expected 'FILE *' got 'string'")
check_error(function() state:writeToFile(g) end,
            line_above() .. "Error in GraphicsState_writeToFile (arg 2), expected 'FILE *' got 'ui::Graphics *'")
check_error(function() ui.GraphicsState(nil) end,
            line_above() .. "Error in ui::GraphicsState::GraphicsState (arg 1), expected 'ui::Graphics const &' got 'nil'")

-- What paints takes the graphics.
panel:paint(g)
child:paint(g)
document:createLineBorder(ui.Color(0, 0, 0, 1), 2, false):paintBorder(child, g, 0, 0, 10, 10)
ui.PanelUi():paint(g, child)
ui.PanelUi():update(g, child)
