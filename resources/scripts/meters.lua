-- Level meters of the editor: per channel a peak meter and a loudness meter on the K-System
-- scale that the controller selects, updated from the controller on a timer; a press on any
-- meter resets the clips and holds of both channels.

local CHANNELS = 2
-- Where ticks and labels sit: below the bar.
local ALIGN_VERTICAL_BOTTOM = 0
local WIDTH = 600

-- The scale of each K-System: 0 dB on the meter is the scale's reference level, the amber zone
-- starts there and the red zone 4 dB above; the top of the scale is full scale.
local SCALES = {
  [vantor.KSCALE_FULL] = { reference = 0, headroom = 0 },
  [vantor.KSCALE_12] = { reference = -12, headroom = 12 },
  [vantor.KSCALE_14] = { reference = -14, headroom = 14 },
  [vantor.KSCALE_20] = { reference = -20, headroom = 20 },
}

meters = {}

local function scale()
  return SCALES[controller:getKScale()] or SCALES[vantor.KSCALE_14]
end

-- Readings are in dBFS; the meter shows them relative to the scale's reference.
local function shown(reading)
  return reading - scale().reference
end

local function configure(meter)
  local s = scale()
  meter:setMinLevel(-60)
  meter:setMaxLevel(s.headroom)
  meter:setAmberLevel(0)
  meter:setRedLevel(4)
  meter:setHeadroom(0)
  meter:setTicksEnabled(true)
  meter:setTickLabelsEnabled(true)
  meter:setTickAlignment(ALIGN_VERTICAL_BOTTOM)
end

-- The image at the path, or nil.
local function loadImage(path)
  if ui.ImageReader_createImageReader == nil then
    return nil
  end
  local reader = ui.ImageReader_createImageReader(path)
  return reader ~= nil and reader:read() or nil
end

local mask = loadImage(controller:getDataDirectory() .. "images/led-mask.png")

local panel = document:getComponentByName("meters")
-- The segments are tinted additively: they need the panel's dark ground behind them.
local ground = panel:getBackgroundColor()
for channel = 0, CHANNELS - 1 do
  for _, kind in ipairs({ "peak", "loudness" }) do
    local meter = document:createComponent(kind .. "-" .. channel, "level-meter")
    if mask ~= nil then
      meter:setLedMaskImage(mask)
    end
    meter:setBackgroundColor(ground)
    configure(meter)
    -- The toolkit makes no clicked events (a native view sends presses and releases only).
    meter:addMouseListener(document:createMouseListener("resetMeters", ui.MOUSE_EVENT_TYPE_PRESSED))
    panel:add(meter)
    meters[#meters + 1] = { meter = meter, channel = channel, kind = kind }
  end
end

local lastScale = controller:getKScale()

function update()
  if controller:getKScale() ~= lastScale then
    lastScale = controller:getKScale()
    for _, m in ipairs(meters) do
      configure(m.meter)
    end
  end
  for _, m in ipairs(meters) do
    if m.kind == "peak" then
      m.meter:setLevel(shown(controller:getPeak(m.channel)))
      m.meter:setHoldLevel(shown(controller:getPeakHold(m.channel)))
    else
      m.meter:setLevel(shown(controller:getLoudness(m.channel)))
      m.meter:setHoldLevel(shown(controller:getLoudnessHold(m.channel)))
    end
  end
end

function resetMeters(event)
  for channel = 0, CHANNELS - 1 do
    controller:resetClip(channel)
    controller:resetPeakHold(channel)
    controller:resetLoudnessHold(channel)
  end
end

-- The first picture already shows the readings, not the meters' initial 0 dB.
update()
document:createTimer("update()", 0, 0.05, true)
