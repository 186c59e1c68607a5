-- The clipboard from scripts: both static functions, in the class table and as module functions,
-- with UTF-8 text that comes back whole.

check(ui.Clipboard.getText == ui.Clipboard_getText, "getText in both places")
check(ui.Clipboard.setText == ui.Clipboard_setText, "setText in both places")
check_equal(swig_type(ui.Clipboard()), "ui::Clipboard *", "a constructor")
local text = "Gr\195\188\195\159e \226\128\148 ok"
ui.Clipboard_setText(text)
check_equal(ui.Clipboard_getText(), text, "the text back")
ui.Clipboard.setText("")
check_equal(ui.Clipboard.getText(), "", "empty text")
check(not pcall(ui.Clipboard_setText, {}), "a table is no text")
