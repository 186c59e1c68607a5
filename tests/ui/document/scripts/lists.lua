-- Lists from scripts: the list, its models and selection, indices and items as tables.

local list = document:createComponent("l", "list")
check_equal(swig_type(list), "ui::List *", "made by its tag")
check_equal(list:getModel():getSize(), 0, "an empty model")
check_equal(list:getSelectionMode(), ui.LIST_SELECTION_MODE_SINGLE, "single selection")
check_equal(list:getSelectedIndex(), 4294967295, "no selection")
check_equal(ui.LIST_SELECTION_MODE_SINGLE_INTERVAL, 2, "mode constant")
check_equal(ui.BIAS_FORWARD, 1, "bias constant")
check_equal(type(ui.LIST_SELECTION_MODE), "userdata", "the modes as an array")
check_equal(type(ui.BIAS), "userdata", "the biases as an array")

-- Items are kept by the list's model once their wrappers are gone.
list:setListData({ ui.String("alpha"), ui.String("beta"), ui.String("gamma"), ui.String("beta") })
collectgarbage()
collectgarbage()
check_equal(list:getModel():getSize(), 4, "four items")
check_equal(list:getModel():getElementAt(1):toString(), "beta", "an item's text")
check_equal(list:getNextMatch("be", 2, ui.BIAS_FORWARD), 3, "forward match")
check_equal(list:getNextMatch("be", 2, ui.BIAS_BACKWARD), 1, "backward match")

list:setSelectionMode(ui.LIST_SELECTION_MODE_MULTIPLE_INTERVAL)
list:setSelectedIndices({ 3, 0, 3 })
local indices = list:getSelectedIndices()
check_equal(#indices, 2, "two indices")
check_equal(indices[1], 0, "first index")
check_equal(indices[2], 3, "second index")
local values = list:getSelectedValues()
check_equal(values[2]:toString(), "beta", "the selected items")
check_equal(list:getSelectedValue():toString(), "alpha", "the first selected item")

-- Bad tables are refused with an error, and the selection stays.
check(not pcall(function() list:setSelectedIndices({ -1 }) end), "a negative index")
check(not pcall(function() list:setSelectedIndices({ "x" }) end), "a text index")
check(not pcall(function() list:setSelectedIndices(5) end), "not a table")
check(not pcall(function() list:setListData({ 1, 2 }) end), "items that are not objects")
check_equal(#list:getSelectedIndices(), 2, "unchanged")

-- A selection model of the script's own, with half the index space selected.
local selection = ui.ListSelectionModel()
selection:setSelectionMode(ui.LIST_SELECTION_MODE_MULTIPLE_INTERVAL)
selection:setSelectionInterval(0, 2147483647)
check(selection:isSelectedIndex(2147483647), "the last index of the interval")
check(not selection:isSelectedIndex(2147483648), "past it")
list:setSelectionModel(selection)
check_equal(#list:getSelectedIndices(), 4, "only the model's indices")
list:setFixedCellHeight(12)
check_equal(list:getFixedCellHeight(), 12, "fixed cell height")
