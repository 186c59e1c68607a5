-- Option panes, file dialogs, colour choosers and the toolkit from scripts: constants and
-- arrays, the members scripts see, and the pane's answer buttons.

local constants = {
  OPTION_TYPE_DEFAULT = 0, OPTION_TYPE_OK_CANCEL = 1, OPTION_TYPE_YES_NO = 2, OPTION_TYPE_YES_NO_CANCEL = 3,
  OPTION_TYPE__count = 4,
  MESSAGE_TYPE_ERROR = 0, MESSAGE_TYPE_INFORMATION = 1, MESSAGE_TYPE_PLAIN = 2, MESSAGE_TYPE_QUESTION = 3,
  MESSAGE_TYPE_WARNING = 4, MESSAGE_TYPE__count = 5,
  OPTION_RESULT_CANCEL = 0, OPTION_RESULT_NO = 1, OPTION_RESULT_OK = 2, OPTION_RESULT_UNINITIALIZED = 3,
  OPTION_RESULT_YES = 4, OPTION_RESULT__count = 5,
  FILE_DIALOG_OPEN = 0, FILE_DIALOG_SAVE = 1, FILE_DIALOG__count = 2,
}
for name, value in pairs(constants) do
  check_equal(ui[name], value, name)
end
for _, name in ipairs({ "OPTION_TYPE", "MESSAGE_TYPE", "OPTION_RESULT", "FILE_DIALOG_MODE" }) do
  check_equal(type(ui[name]), "userdata", name)
end
ui.OPTION_RESULT = ui.OPTION_RESULT
check(not pcall(function() ui.OPTION_TYPE = ui.MESSAGE_TYPE end), "an array of another type")

-- The option pane: defaults, its message and types.
local pane = ui.OptionPane()
check_equal(pane:getValue(), ui.OPTION_RESULT_UNINITIALIZED, "no answer yet")
check_equal(pane:getMessageType(), ui.MESSAGE_TYPE_PLAIN, "plain")
check_equal(pane:getOptionType(), ui.OPTION_TYPE_DEFAULT, "default")
check_equal(pane:getMaxCharactersPerLineCount(), 2147483647, "never wrapped")
check_equal(pane:getComponentCount(), 3, "icon, message and buttons")
pane:setMessage("Delete the preset?")
pane:setOptionType(ui.OPTION_TYPE_YES_NO)
pane:setMessageType(ui.MESSAGE_TYPE_WARNING)
pane:setValue(ui.OPTION_RESULT_NO)
pane:setWantsInput(true)
check_equal(pane:getOptionType(), ui.OPTION_TYPE_YES_NO, "yes/no")
check_equal(pane:getMessageType(), ui.MESSAGE_TYPE_WARNING, "warning")
check_equal(pane:getValue(), ui.OPTION_RESULT_NO, "value set")
check(pane:getWantsInput(), "wants input")
check_equal(pane:getIcon(), nil, "no icon")
local made = ui.OptionPane("Saved.", ui.MESSAGE_TYPE_INFORMATION, ui.OPTION_TYPE_OK_CANCEL)
check_equal(made:getOptionType(), ui.OPTION_TYPE_OK_CANCEL, "made with a type")
-- A message of components: the pane keeps a copy; a script gets a copy of its own.
local parts = ui.ComponentVector()
parts:append(ui.Label("first"))
parts:append(ui.Label("second"))
pane:setMessage(parts)
parts:clear()
local message = pane:getMessage()
check_equal(message:getSize(), 2, "two message components")
check_equal(ui.castToLabel(message:getValue(1)):getText(), "second", "in order")
message:clear()
check_equal(pane:getMessage():getSize(), 2, "the pane's own message unchanged")
local listed = ui.OptionPane(pane:getMessage(), ui.MESSAGE_TYPE_ERROR)
check_equal(listed:getMessage():getSize(), 2, "made with components")
check_equal(listed:getMessageType(), ui.MESSAGE_TYPE_ERROR, "and a type")

-- What scripts do not see: the pane's listener role.
check_equal(pane.actionPerformed, nil, "no actionPerformed")

-- File dialogs and colour choosers keep their state between shows.
local files = ui.FileDialog("Load preset", ui.FILE_DIALOG_SAVE)
check_equal(files:getMode(), ui.FILE_DIALOG_SAVE, "save mode")
check_equal(files:getFile(), nil, "no file")
files:setDirectory("/tmp")
check_equal(files:getDirectory(), "/tmp", "directory kept")
files:setFile("ignored")
check_equal(files:getFile(), nil, "the file is never set")
check_equal(ui.FileDialog():getMode(), ui.FILE_DIALOG_OPEN, "open by default")
local chooser = ui.ColorChooser()
local white = chooser:getColor()
check(white:getRed() == 1 and white:getGreen() == 1 and white:getBlue() == 1 and white:getAlpha() == 1, "white")
chooser:setColor(ui.Color(0.25, 0.5, 0.75, 1))
check_equal(chooser:getColor():getGreen(), 0.5, "colour kept")

-- The toolkit: a missing image is nil; the screen's resolution is a whole number.
local toolkit = ui.DefaultToolkit()
check_equal(toolkit:getImage("/nonexistent/knob.png"), nil, "missing image")
local dpi = toolkit:getScreenResolution()
check(type(dpi) == "number" and dpi > 0 and dpi == math.floor(dpi), "dots per inch")
