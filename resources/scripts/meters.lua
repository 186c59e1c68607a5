-- The editor: per channel a peak and a loudness meter on the K-System scale in force, their hold
-- readouts and the clip light, and the controls of the engine's settings and the host's three
-- parameters. A timer shows the readings; changes made elsewhere (the host's automation and
-- generic controls, a loaded session, another editor of the same instance) arrive through
-- controllerChanged.

local CHANNELS = 2
local WIDTH = vantor.EDITOR_WIDTH
local FULL_HEIGHT = vantor.EDITOR_HEIGHT
-- Where the meters sit: right of the captions, each row's bar level with its caption.
local METER_X = 90
local ROWS = { peak = { 40, 112 }, loudness = { 76, 148 } }
local BAR_OFFSET = 5
-- Readings at or below the engine's floor are no reading (nothing yet, or just reset).
local FLOOR = vantor.READING_FLOOR
local SCALE_MINIMUM = -60

-- The clip lights: bright red while the channel's clip reading says so, dark red otherwise.
local CLIP_LIT = { background = ui.Color(1, 40 / 255, 40 / 255, 1), text = ui.Color(1, 1, 1, 1) }
local CLIP_UNLIT = { background = ui.Color(58 / 255, 16 / 255, 16 / 255, 1), text = ui.Color(0.5, 0.25, 0.25, 1) }

local function named(name)
  return document:getComponentByName(name)
end

local panelOfMeters = named("meters")
local controls = named("controls")
local scaleLabel = named("scale")
local noiseWarning = named("noise-warning")
local kScaleBox = named("k-scale")
local averageTypeBox = named("average-type")
local upsampleRateBox = named("upsample-rate")
local peakHoldButton = named("peak-hold")
local pinkNoiseBox = named("pink-noise")
local minimizeButton = named("minimize")
-- Minimized: the scale, the warning and the meters, the rows above the controls.
local COMPACT_HEIGHT = controls:getY()

-- The scales' labels, in the order of their values.
for k = 0, vantor.KSCALE__count - 1 do
  kScaleBox:addItem(ui.String(vantor.getKScaleFacts(k).label))
end

-- The upsampling rates' labels, in the order of their values.
for rate = 0, vantor.UPSAMPLE_RATE__count - 1 do
  upsampleRateBox:addItem(ui.String(vantor.getUpsampleRateLabel(rate)))
end

-- The image at the path, or nil.
local function loadImage(path)
  local reader = ui.ImageReader_createImageReader(path)
  return reader ~= nil and reader:read() or nil
end

local mask = loadImage(controller:getDataDirectory() .. "images/led-mask.png")

-- The meters with their readouts; the clip lights by channel.
meters = {}
local clipLights = {}
local noLoudness = {}
local ground = panelOfMeters:getBackgroundColor()
local tickFont = ui.Font("SansSerif", 0, 10)
for channel = 0, CHANNELS - 1 do
  for _, kind in ipairs({ "peak", "loudness" }) do
    local meter = document:createComponent(kind .. "-" .. channel, "level-meter")
    if mask ~= nil then
      meter:setLedMaskImage(mask)
    end
    -- The segments are tinted additively: they need the panel's dark ground behind them.
    meter:setBackgroundColor(ground)
    meter:setFont(tickFont)
    meter:setTicksEnabled(true)
    meter:setTickLabelsEnabled(true)
    meter:setTickAlignment(ui.ALIGN_VERTICAL_BOTTOM)
    meter:setLocation(METER_X, ROWS[kind][channel + 1] + BAR_OFFSET)
    -- A press on a bar resets every clip and hold, as the Reset button does.
    meter:addMouseListener(document:createMouseListener("resetAll", ui.MOUSE_EVENT_TYPE_PRESSED))
    panelOfMeters:add(meter)
    local readout = named("readout-" .. kind .. "-" .. channel)
    readout:setOpaque(true)
    meters[#meters + 1] = { meter = meter, readout = readout, channel = channel, kind = kind }
  end
  clipLights[channel] = named("clip-" .. channel)
  clipLights[channel]:setOpaque(true)
  noLoudness[channel] = named("no-loudness-" .. channel)
end

-- Presses on a readout or a clip light reset that value of that channel.
for channel = 0, CHANNELS - 1 do
  _G["resetPeakHold" .. channel] = function() controller:resetPeakHold(channel) end
  _G["resetLoudnessHold" .. channel] = function() controller:resetLoudnessHold(channel) end
  _G["resetClip" .. channel] = function() controller:resetClip(channel) end
  named("readout-peak-" .. channel):addMouseListener(
    document:createMouseListener("resetPeakHold" .. channel, ui.MOUSE_EVENT_TYPE_PRESSED))
  named("readout-loudness-" .. channel):addMouseListener(
    document:createMouseListener("resetLoudnessHold" .. channel, ui.MOUSE_EVENT_TYPE_PRESSED))
  clipLights[channel]:addMouseListener(
    document:createMouseListener("resetClip" .. channel, ui.MOUSE_EVENT_TYPE_PRESSED))
end

function resetAll()
  for channel = 0, CHANNELS - 1 do
    controller:resetClip(channel)
    controller:resetPeakHold(channel)
    controller:resetLoudnessHold(channel)
  end
end

-- Labels are repainted only when their text changes.
local function setText(label, text)
  if label:getText() ~= text then
    label:setText(text)
  end
end

-- What the panel shows of the settings and the clip lights; nil until first shown.
local shown = {}
local shownClip = {}

-- The scale in force: its label, its reference level in dBFS (0 dB on the meters), the top of
-- the meters and the RMS level in dBFS of its calibration noise.
local function scale()
  return vantor.getKScaleFacts(controller:getKScale())
end

-- The scale in force: its label, the meters' range and the calibration-noise warning.
local function showScale(s)
  setText(scaleLabel, s.label)
  for _, m in ipairs(meters) do
    m.meter:setMinLevel(SCALE_MINIMUM)
    m.meter:setMaxLevel(s.headroom)
    m.meter:setAmberLevel(0)
    m.meter:setRedLevel(4)
    m.meter:setHeadroom(0)
  end
  setText(noiseWarning, string.format(
    "Calibration noise: output replaced by pink noise at %d dBFS RMS", s.noiseLevel))
end

-- With an ITU averaging the engine gives no loudness: the loudness meters make way for a note.
local function showAverageType(type)
  local measured = type == vantor.AVERAGE_TYPE_RMS
  for _, m in ipairs(meters) do
    if m.kind == "loudness" then
      m.meter:setVisible(measured)
      noLoudness[m.channel]:setVisible(not measured)
    end
  end
end

local function showMinimized(minimized)
  local height = minimized and COMPACT_HEIGHT or FULL_HEIGHT
  controls:setVisible(not minimized)
  -- Its own sizes, not its children's extent (the hidden controls stay below): the panel's
  -- layout never makes it taller than the editor.
  local size = ui.Dimension(WIDTH, height)
  panelOfMeters:setMinimumSize(size)
  panelOfMeters:setPreferredSize(size)
  panelOfMeters:setBounds(0, 0, WIDTH, height)
  panel:setBounds(0, 0, WIDTH, height)
end

-- Sets the box to the index unless it shows it already (a change fires the box's action).
local function choose(box, index)
  if box:getSelectedIndex() ~= index then
    box:setSelectedIndex(index)
  end
end

local function setSelected(button, selected)
  if button:isSelected() ~= selected then
    button:setSelected(selected)
  end
end

-- Follows the engine's settings and the host's parameters. Minimized is left alone while the
-- editor opens: the host hears of a new size only once the editor is in its window.
local function followSettings(opened)
  local kScale = controller:getKScale()
  if kScale ~= shown.kScale then
    shown.kScale = kScale
    local s = scale()
    shown.reference = s.reference
    showScale(s)
    choose(kScaleBox, kScale)
  end
  local averageType = controller:getAverageType()
  if averageType ~= shown.averageType then
    shown.averageType = averageType
    showAverageType(averageType)
    choose(averageTypeBox, averageType)
  end
  local noise = controller:isPinkNoiseEnabled()
  noiseWarning:setVisible(noise)
  setSelected(pinkNoiseBox, noise)
  choose(upsampleRateBox, controller:getUpsampleRate())
  setSelected(peakHoldButton, controller:isPeakHoldEnabled())
  local minimized = controller:isMinimized()
  if opened and minimized ~= shown.minimized then
    shown.minimized = minimized
    setSelected(minimizeButton, minimized)
    showMinimized(minimized)
  end
end

local function holdText(reading, reference)
  if reading <= FLOOR then
    return "--.-"
  end
  return string.format("%.1f", reading - reference)
end

-- The meters, the readouts (holds to a tenth of a dB on the meters' scale) and the clip lights.
-- Returns whether every reading was at the floor and no clip light lit.
local function showReadings()
  local reference = shown.reference
  local measured = shown.averageType == vantor.AVERAGE_TYPE_RMS
  local quiet = true
  for _, m in ipairs(meters) do
    local level, hold
    if m.kind == "peak" then
      level, hold = controller:getPeak(m.channel), controller:getPeakHold(m.channel)
    else
      level, hold = controller:getLoudness(m.channel), controller:getLoudnessHold(m.channel)
    end
    quiet = quiet and level <= FLOOR and hold <= FLOOR
    m.meter:setLevel(level - reference)
    m.meter:setHoldLevel(hold - reference)
    setText(m.readout, (m.kind == "peak" or measured) and holdText(hold, reference) or "--.-")
  end
  for channel = 0, CHANNELS - 1 do
    local colours = controller:isPeakClipped(channel) and CLIP_LIT or CLIP_UNLIT
    quiet = quiet and colours == CLIP_UNLIT
    if shownClip[channel] ~= colours then
      shownClip[channel] = colours
      clipLights[channel]:setBackgroundColor(colours.background)
      clipLights[channel]:setForegroundColor(colours.text)
    end
  end
  return quiet
end

-- Everything at the floor (silence, nothing held): the picture stays until a peak rises (no
-- loudness, hold or clip without one), so a tick reads the two peaks alone.
local quiet = false

local function peaksAtFloor()
  for channel = 0, CHANNELS - 1 do
    if controller:getPeak(channel) > FLOOR then
      return false
    end
  end
  return true
end

function update()
  if quiet and peaksAtFloor() then
    return
  end
  quiet = showReadings()
end

function follow()
  -- A setting changes what the readings show: the next tick shows them whole.
  quiet = false
  followSettings(true)
end

-- A parameter or setting changed (the host, a loaded session, this or another editor of the
-- instance): shown in the next frame.
controllerChanged = follow

-- The controls. Each changes the engine only when the user chose something else than what the
-- engine has: a box or button set by followSettings sends nothing back.
function kScaleChosen()
  local index = kScaleBox:getSelectedIndex()
  if index < vantor.KSCALE__count and index ~= controller:getKScale() then
    controller:setKScale(index)
    follow()
    update()
  end
end

function averageTypeChosen()
  local index = averageTypeBox:getSelectedIndex()
  if index < vantor.AVERAGE_TYPE__count and index ~= controller:getAverageType() then
    controller:setAverageType(index)
    update()
  end
end

function upsampleRateChosen()
  local index = upsampleRateBox:getSelectedIndex()
  if index < vantor.UPSAMPLE_RATE__count and index ~= controller:getUpsampleRate() then
    controller:setUpsampleRate(index)
  end
end

function peakHoldPressed()
  if peakHoldButton:isSelected() ~= controller:isPeakHoldEnabled() then
    controller:setPeakHoldEnabled(peakHoldButton:isSelected())
  end
end

function pinkNoisePressed()
  if pinkNoiseBox:isSelected() ~= controller:isPinkNoiseEnabled() then
    controller:setPinkNoiseEnabled(pinkNoiseBox:isSelected())
    update()
  end
end

function minimizePressed()
  if minimizeButton:isSelected() ~= controller:isMinimized() then
    controller:setMinimized(minimizeButton:isSelected())
    update()
  end
end

kScaleBox:addActionListener(document:createAction("kScaleChosen"))
averageTypeBox:addActionListener(document:createAction("averageTypeChosen"))
upsampleRateBox:addActionListener(document:createAction("upsampleRateChosen"))
peakHoldButton:addActionListener(document:createAction("peakHoldPressed"))
pinkNoiseBox:addActionListener(document:createAction("pinkNoisePressed"))
minimizeButton:addActionListener(document:createAction("minimizePressed"))
named("reset"):addActionListener(document:createAction("resetAll"))

-- The first picture already shows the editor's size, the settings and readings, not the
-- widgets' defaults.
controls:setPreferredSize(ui.Dimension(WIDTH, FULL_HEIGHT - COMPACT_HEIGHT))
showMinimized(false)
followSettings(false)
quiet = showReadings()
document:createTimer("update()", 0, 0.05, true)
