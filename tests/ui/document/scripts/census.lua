-- The ui module's census: every class with its methods, static functions, fields and values, the
-- module functions (static methods and casts), the arrays, the read-only values and the
-- constants, against the module's catalogue below. A run names every difference at once:
--   missing  catalogued but not bound, and neither pending nor withheld;
--   extra    bound but not catalogued, and not among our own extras;
--   stale    a pending or withheld name that is bound, or an extra that is not.
-- Each bound class is also checked for its constructor, bases, static functions, fields, values
-- and equality, and each bound constant and key code for its value. Prints the figures (bound /
-- catalogued, per category).

local KEY_CODES = {
  CHAR_UNDEFINED = 255, KEY_TAB = 48, KEY_RETURN = 36, KEY_CAPS_LOCK = 57, KEY_ESCAPE = 53, KEY_SPACE = 49,
  KEY_BACKSPACE = 51, KEY_PAGE_UP = 116, KEY_PAGE_DOWN = 121, KEY_END = 119, KEY_HOME = 115, KEY_LEFT = 123,
  KEY_UP = 126, KEY_RIGHT = 124, KEY_DOWN = 125, KEY_INSERT = 114, KEY_DELETE = 117, KEY_F1 = 122, KEY_F2 = 120,
  KEY_F3 = 99, KEY_F4 = 118, KEY_F5 = 96, KEY_F6 = 97, KEY_F7 = 98, KEY_F8 = 100, KEY_F9 = 101, KEY_F10 = 109,
  KEY_F11 = 103, KEY_F12 = 111, KEY_F13 = 105, KEY_F14 = 107, KEY_F15 = 113, KEY_F16 = 106, KEY_NUM_LOCK = 71,
  KEY_SCROLL = 145, KEY_LEFT_SHIFT = 56, KEY_RIGHT_SHIFT = 60, KEY_LEFT_CONTROL = 59, KEY_RIGHT_CONTROL = 62,
  KEY_LEFT_ALT = 58, KEY_RIGHT_ALT = 61, KEY_APPLE = 55, KEY_1 = 18, KEY_2 = 19, KEY_3 = 20, KEY_4 = 21, KEY_5 = 23,
  KEY_6 = 22, KEY_7 = 26, KEY_8 = 28, KEY_9 = 25, KEY_0 = 29, KEY_A = 0, KEY_B = 11, KEY_C = 8, KEY_D = 2, KEY_E = 14,
  KEY_F = 3, KEY_G = 5, KEY_H = 4, KEY_I = 34, KEY_J = 38, KEY_K = 40, KEY_L = 37, KEY_M = 46, KEY_N = 45, KEY_O = 31,
  KEY_P = 35, KEY_Q = 12, KEY_R = 15, KEY_S = 1, KEY_T = 17, KEY_U = 32, KEY_V = 9, KEY_W = 13, KEY_X = 7, KEY_Y = 16,
  KEY_Z = 6, KEY_MINUS = 27, KEY_EQUAL = 24, KEY_LEFT_BRACKET = 33, KEY_RIGHT_BRACKET = 30, KEY_BACKWARD_SLASH = 42,
  KEY_SEMICOLON = 41, KEY_QUOTE = 39, KEY_COMMA = 43, KEY_PERIOD = 47, KEY_FORWARD_SLASH = 44, KEY_GRAVE = 50,
}

-- Classes: name, whether scripts construct it, its bases (in the order the object model searches
-- them; classes of util by their own names), whether the module has its down-cast (castToName), its
-- own methods, static methods, fields and class-table values. One entry per class.
local classes = {
  { "Object", true, bases = { "RefCount" }, methods = { "toString" } },
  { "EventListener", true, bases = { "WeakRef" } },
  { "ActionListener", false, bases = { "EventListener" }, methods = { "actionPerformed" } },
  { "AdjustmentListener", false, bases = { "EventListener" }, methods = { "adjustmentValueChanged" } },
  { "ChangeListener", false, bases = { "EventListener" }, methods = { "stateChanged" } },
  { "ComponentListener", false, bases = { "EventListener" },
    methods = { "componentHidden", "componentMoved", "componentResized", "componentShown" },
  },
  { "FocusListener", false, bases = { "EventListener" }, methods = { "focusGained", "focusLost" } },
  { "ItemListener", false, bases = { "EventListener" }, methods = { "itemStateChanged" } },
  { "KeyListener", false, bases = { "EventListener" }, methods = { "keyPressed", "keyReleased", "keyTyped" } },
  { "MenuDragMouseListener", false, bases = { "EventListener" },
    methods = { "menuDragMouseDragged", "menuDragMouseEntered", "menuDragMouseExited", "menuDragMouseReleased" },
  },
  { "MenuKeyListener", false, bases = { "EventListener" },
    methods = { "menuKeyPressed", "menuKeyReleased", "menuKeyTyped" },
  },
  { "MouseListener", false, bases = { "EventListener" },
    methods = { "mouseClicked", "mouseEntered", "mouseExited", "mousePressed", "mouseReleased" },
  },
  { "MouseAdapter", true, bases = { "MouseListener" },
    methods = { "mouseClicked", "mouseEntered", "mouseExited", "mousePressed", "mouseReleased" },
  },
  { "MouseMotionListener", false, bases = { "EventListener" }, methods = { "mouseDragged", "mouseMoved" } },
  { "MouseMotionAdapter", true, bases = { "MouseMotionListener" }, methods = { "mouseDragged", "mouseMoved" } },
  { "MouseWheelListener", false, bases = { "EventListener" }, methods = { "mouseWheelMoved" } },
  { "PopupMenuListener", false, bases = { "EventListener" },
    methods = { "popupMenuCanceled", "popupMenuWillBecomeInvisible", "popupMenuWillBecomeVisible" },
  },
  { "TileListener", false, bases = { "EventListener" }, methods = { "tileUpdate" } },
  { "WindowListener", false, bases = { "EventListener" },
    methods = {
      "windowActivated", "windowClosed", "windowClosing", "windowDeactivated", "windowDeiconified", "windowIconified",
      "windowOpened"
    },
  },
  { "Clipboard", true, statics = { "getText", "setText" } },
  { "ComponentSearch", true, methods = { "findComponent", "getRootComponent" }, values = { "NAMESPACE_SEPARATOR" } },
  { "Dimension", true,
    methods = { "__eq", "getHeight", "getWidth", "setSize" },
    fields = { "width", "height" },
    values = { "MAX_WIDTH", "MAX_HEIGHT" },
  },
  { "Insets", true, methods = { "__eq" }, fields = { "top", "left", "bottom", "right" } },
  { "KeyStroke", true, methods = { "__eq", "getKeyChar", "getKeyCode", "getModifiers" } },
  { "Point", true, methods = { "getX", "getY", "setLocation", "translate" }, fields = { "x", "y" } },
  { "Rectangle", true,
    methods = {
      "__eq", "add", "contains", "getHeight", "getIntersection", "getSize", "getUnion", "getWidth", "getX", "getY",
      "grow", "intersects", "isEmpty", "scale", "setBounds", "setLocation", "setSize", "translate"
    },
    fields = { "x", "y", "width", "height" },
  },
  { "Adjustable", false,
    methods = {
      "addAdjustmentListener", "getBlockIncrement", "getMaximum", "getMinimum", "getOrientation", "getUnitIncrement",
      "getValue", "getVisibleAmount", "removeAdjustmentListener", "setBlockIncrement", "setMaximum", "setMinimum",
      "setUnitIncrement", "setValue", "setVisibleAmount"
    },
  },
  { "Lock", true, methods = { "lock", "unlock" } },
  { "AutoLock", true },
  { "PaintPattern", false, methods = { "clone", "getColor" } },
  { "Color", true, bases = { "PaintPattern" },
    methods = {
      "clone", "getColor", "__eq", "brighter", "darker", "getAlpha", "getBlue", "getComponents", "getGreen", "getRed"
    },
  },
  { "Gradient", true, bases = { "PaintPattern" },
    methods = { "clone", "getColor", "getColor1", "getColor2", "getPoint1", "getPoint2" },
  },
  { "ColorModel", false, bases = { "Object" },
    methods = {
      "decode", "decodeSrgba", "encode", "encodeSrgba", "getAlpha", "getBlue", "getColorComponentCount",
      "getColorSpace", "getComponent", "getComponentCount", "getComponentSize", "getGreen", "getPixelSize",
      "getPixelSizeInBytes", "getRed", "getStorage", "hasAlpha"
    },
  },
  { "ComponentRgbColorModel", true, bases = { "ColorModel" }, methods = { "decode", "encode", "getComponentSize" } },
  { "ColorSpace", false, bases = { "Object" },
    methods = {
      "convertFromCiexyz", "convertFromSrgb", "getComponentCount", "getMaxValue", "getMinValue", "getName",
      "getGroup", "convertToCiexyz", "convertToSrgb"
    },
    statics = { "getInstance" },
  },
  { "LinearRgbColorSpace", true, bases = { "ColorSpace" },
    methods = {
      "convertFromCiexyz", "convertFromSrgb", "getMaxValue", "getMinValue", "getName", "convertToCiexyz",
      "convertToSrgb"
    },
  },
  { "ImageListener", false, bases = { "EventListener" }, methods = { "imageUpdate" } },
  { "PropertyChangeListener", false, bases = { "EventListener" }, methods = { "propertyChange" } },
  { "Image", false, bases = { "Object" },
    methods = {
      "flush", "addImageListener", "getImageListener", "getImageListenerCount", "getHeight", "getSource", "getWidth",
      "isImageListener", "removeImageListener"
    },
  },
  { "MultiResolutionImage", false, methods = { "getResolutionVariant", "getResolutionVariants" } },
  { "AbstractMultiResolutionImage", false, bases = { "Image", "MultiResolutionImage" },
    methods = { "getHeight", "getSource", "getWidth" },
  },
  { "BaseMultiResolutionImage", true, bases = { "AbstractMultiResolutionImage" },
    methods = { "flush", "getResolutionVariant", "getResolutionVariants" },
  },
  { "Toolkit", false, methods = { "getImage", "getScreenResolution" } },
  { "DefaultToolkit", true, bases = { "Toolkit" }, methods = { "getImage", "getScreenResolution" } },
  { "BufferedImage", true, bases = { "Image" },
    methods = {
      "flush", "getHeight", "getSource", "getWidth", "addTileListener", "getColorModel", "getPixel", "getTile",
      "getTileCountX", "getTileCountY", "getTileHeight", "getTileWidth", "getWritableTile", "hasTileWriters",
      "isTileWritable", "releaseWritableTile", "removeTileListener", "setData", "setPixel"
    },
  },
  { "ImageProducer", false,
    methods = { "addConsumer", "getConsumer", "getConsumerCount", "isConsumer", "produce", "removeConsumer" },
  },
  { "BufferedImageProducer", true, bases = { "ImageProducer" }, methods = { "produce" } },
  { "Border", false, bases = { "Object" }, methods = { "getBorderInsets", "isBorderOpaque", "paintBorder" } },
  { "ButtonBorder", true, bases = { "Border" }, methods = { "getBorderInsets", "paintBorder" } },
  { "EmptyBorder", true, bases = { "Border" }, methods = { "getBorderInsets" } },
  { "LineBorder", true, bases = { "Border" },
    methods = { "getBorderInsets", "paintBorder", "getLineColor", "getRoundedCorners", "getThickness" },
  },
  { "LineMetrics", true, methods = { "getAscent", "getDescent", "getHeight", "getLeading" } },
  { "FontMetrics", true,
    methods = {
      "charWidth", "getAscent", "getDescent", "getHeight", "getLeading", "getLineMetrics", "getMaxAdvance",
      "getMaxAscent", "getMaxDescent", "stringWidth"
    },
  },
  { "GlyphMetrics", true, methods = { "getAdvanceX", "getAdvanceY", "getBounds" } },
  { "GlyphVector", false,
    methods = {
      "getGlyphCount", "getGlyphMetrics", "getGlyphPixelBounds", "getGlyphPosition", "getGlyphRaster",
      "getPixelBounds"
    },
  },
  { "Font", true, bases = { "Object" },
    methods = {
      "__eq", "createGlyphVector", "deriveFont", "deriveFontWithSize", "deriveFontWithStyle", "getFamily",
      "getFontMetrics", "getLineMetrics", "getSize", "getStringBounds", "getStyle", "isBold", "isItalic",
      "isUnderline", "releaseGlyphVector"
    },
    statics = { "createFont" },
  },
  { "PointerInfo", true, methods = { "getLocation" } },
  { "MouseInfo", true, statics = { "getNumberOfButtons", "getPointerInfo" } },
  { "Component", false, bases = { "Object" },
    methods = {
      "addComponentListener", "addFocusListener", "addKeyListener", "addMouseListener", "addMouseMotionListener",
      "addMouseWheelListener", "addNotify", "addPropertyChangeListener", "clearPreferredSize", "contains",
      "createToolTip", "getAlignmentX", "getAlignmentY", "getBackgroundColor", "getBorder", "getBounds",
      "getFocusTraversalKey", "getFont", "getFontMetrics", "getForegroundColor", "getGlobal", "getGraphics",
      "getHeight", "getInsets", "getKeyListener", "getKeyListenerCount", "getLocation", "getMaximumSize",
      "getMinimumSize", "getMouseListener", "getMouseListenerCount", "getMouseMotionListener",
      "getMouseMotionListenerCount", "getMouseWheelListener", "getMouseWheelListenerCount", "getName", "getParent",
      "getPreferredSize", "getRootPane", "getSize", "getToolTipText", "getUi", "getWidth", "getX", "getY", "hasFocus",
      "invalidate", "isDisplayable", "isEnabled", "isFocusable", "isOpaque", "isValid", "isValidateRoot", "isVisible",
      "paint", "removeComponentListener", "removeFocusListener", "removeKeyListener", "removeMouseListener",
      "removeMouseMotionListener", "removeMouseWheelListener", "removeNotify", "removePropertyChangeListener",
      "repaint", "requestFocusInWindow", "revalidate", "scrollRectToVisible", "setBackgroundColor", "setBorder",
      "setBounds", "setEnabled", "setFocusable", "setFocusTraversalKey", "setFont", "setForegroundColor",
      "setLocation", "setMaximumSize", "setMinimumSize", "setName", "setOpaque", "setPreferredSize", "setSize",
      "setToolTipText", "setUi", "setVisible", "updateUi", "validate"
    },
  },
  { "Event", false, methods = { "getId", "getSource" } },
  { "AdjustmentEvent", true, bases = { "Event" },
    methods = { "getAdjustable", "getAdjustmentType", "getValue", "isValueAdjusting" },
  },
  { "ComponentEvent", true, bases = { "Event" }, methods = { "getComponent" } },
  { "InputEvent", false, bases = { "ComponentEvent" },
    methods = { "consume", "getModifiers", "getWhen", "isAltDown", "isConsumed", "isControlDown", "isShiftDown" },
  },
  { "ActionEvent", true, bases = { "InputEvent" }, methods = { "getActionCommand" } },
  { "ChangeEvent", true, bases = { "Event" } },
  { "FocusEvent", true, bases = { "ComponentEvent" }, methods = { "getOppositeComponent", "isTemporary" } },
  { "ItemEvent", true, bases = { "Event" }, methods = { "getItem", "getItemSelectable", "getStateChange" } },
  { "KeyEvent", true, bases = { "InputEvent" },
    methods = { "getKeyCode", "isActionKey", "isCopy", "isCut", "isPaste" },
    statics = { "getKeyChar" },
    values = KEY_CODES,
  },
  { "MenuKeyEvent", true, bases = { "KeyEvent" }, methods = { "getMenuSelectionManager", "getPath" } },
  { "MouseEvent", true, bases = { "InputEvent" },
    methods = { "getButton", "getClickCount", "getPoint", "getX", "getY", "isPopupTrigger", "translatePoint" },
  },
  { "MenuDragMouseEvent", true, bases = { "MouseEvent" }, methods = { "getMenuSelectionManager", "getPath" } },
  { "MouseWheelEvent", true, bases = { "MouseEvent" },
    methods = { "getScrollAmount", "getScrollType", "getUnitsToScroll", "getWheelRotation" },
  },
  { "WindowEvent", true, bases = { "ComponentEvent" },
    methods = { "getNewState", "getOldState", "getOppositeWindow", "getWindow" },
  },
  { "Utilities", true,
    statics = {
      "convertPoint", "convertPointFromScreen", "convertPointToScreen", "getNativePanel", "getRoot",
      "getValidateRoot", "getWindow"
    },
  },
  { "AbstractButton", false, bases = { "ChangeListener", "Component" }, cast = true,
    methods = {
      "stateChanged", "isEnabled", "setEnabled", "addActionListener", "addChangeListener", "getActionCommand",
      "getDisabledIcon", "getDisabledSelectedIcon", "getHorizontalAlignment", "getHorizontalTextAlignment", "getIcon",
      "getIconTextGap", "getMargin", "getModel", "getPressedIcon", "getRolloverIcon", "getRolloverSelectedIcon",
      "getSelectedIcon", "getText", "getVerticalAlignment", "getVerticalTextAlignment", "isRolloverEnabled",
      "isSelected", "removeActionListener", "removeChangeListener", "setActionCommand", "setDisabledIcon",
      "setDisabledSelectedIcon", "setHorizontalAlignment", "setHorizontalTextAlignment", "setIcon", "setIconTextGap",
      "setMargin", "setModel", "setPressedIcon", "setRolloverEnabled", "setRolloverIcon", "setRolloverSelectedIcon",
      "setSelected", "setSelectedIcon", "setText", "setVerticalAlignment", "setVerticalTextAlignment"
    },
  },
  { "Button", true, bases = { "AbstractButton" }, cast = true },
  { "Dial", true, bases = { "ChangeListener", "Component" }, cast = true,
    methods = {
      "stateChanged", "isEnabled", "setEnabled", "addActionListener", "addChangeListener", "getActionCommand",
      "getDisabledIcon", "getIcon", "getModel", "getPressedIcon", "getRolloverIcon", "getSelectedTick",
      "getTickAngle", "getTickCount", "isRolloverEnabled", "removeActionListener", "removeChangeListener",
      "setActionCommand", "setDisabledIcon", "setIcon", "setModel", "setPressedIcon", "setRolloverEnabled",
      "setRolloverIcon", "setSelectedTick", "setTickAngle", "setTickCount"
    },
  },
  { "Filler", true, bases = { "Component" },
    methods = { "getMaximumSize", "getMinimumSize", "getPreferredSize", "changeShape" },
  },
  { "Label", true, bases = { "Component" }, cast = true,
    methods = {
      "getDisabledIcon", "getHorizontalAlignment", "getHorizontalTextAlignment", "getIcon", "getIconTextGap",
      "getText", "getVerticalAlignment", "getVerticalTextAlignment", "setDisabledIcon", "setHorizontalAlignment",
      "setHorizontalTextAlignment", "setIcon", "setIconTextGap", "setText", "setVerticalAlignment",
      "setVerticalTextAlignment"
    },
  },
  { "MenuElement", false,
    methods = {
      "getComponent", "getSubElement", "getSubElementCount", "menuSelectionChanged", "processKeyEvent",
      "processMouseEvent"
    },
  },
  { "MenuItem", true, bases = { "AbstractButton", "MenuElement" }, cast = true,
    methods = {
      "getComponent", "getSubElement", "getSubElementCount", "menuSelectionChanged", "processKeyEvent",
      "processMouseEvent", "addMenuDragMouseListener", "addMenuKeyListener", "getAccelerator",
      "processMenuDragMouseEvent", "processMenuKeyEvent", "removeMenuDragMouseListener", "removeMenuKeyListener",
      "setAccelerator"
    },
  },
  { "TextComponent", false, bases = { "Component" },
    methods = {
      "copy", "cut", "getCaretColor", "getCaretPosition", "getSelectedText", "getSelectionEnd", "getSelectionStart",
      "getText", "hasSelection", "moveCaretPosition", "paste", "select", "selectAll", "setCaretColor",
      "setCaretPosition", "setSelectionEnd", "setSelectionStart", "setText"
    },
  },
  { "TextField", true, bases = { "TextComponent" }, cast = true,
    methods = {
      "setCaretPosition", "setText", "addActionListener", "getColumnCount", "getColumnWidth", "getEchoChar",
      "getHorizontalAlignment", "getScrollOffset", "isActionListener", "isEchoCharSet", "removeActionListener",
      "setColumnCount", "setEchoChar", "setHorizontalAlignment", "setScrollOffset"
    },
  },
  { "ToggleButton", true, bases = { "AbstractButton" }, cast = true },
  { "ButtonLabel", true, bases = { "Label" }, methods = { "getGraphics" } },
  { "ConstButtonLabel", true, bases = { "Label" }, methods = { "getGraphics" } },
  { "CheckBox", true, bases = { "ToggleButton" }, cast = true },
  { "ItemSelectable", false,
    methods = { "addItemListener", "getSelectedObject", "getSelectedObjectCount", "removeItemListener" },
  },
  { "ComponentUi", false, bases = { "Object" },
    methods = {
      "contains", "getMaximumSize", "getMinimumSize", "getPreferredSize", "installUi", "paint", "uninstallUi",
      "update"
    },
  },
  { "ButtonUi", true, bases = { "ComponentUi" },
    methods = { "getMaximumSize", "getPreferredSize", "installUi", "paint" },
  },
  { "CheckBoxUi", true, bases = { "ComponentUi" }, methods = { "getPreferredSize", "installUi", "paint" } },
  { "DialUi", true, bases = { "ComponentUi" }, methods = { "getPreferredSize", "paint" } },
  { "LabelUi", true, bases = { "ComponentUi" },
    methods = { "getMaximumSize", "getMinimumSize", "getPreferredSize", "paint" },
  },
  { "MenuItemUi", true, bases = { "ComponentUi" },
    methods = { "getMaximumSize", "getPreferredSize", "installUi", "paint" },
  },
  { "PanelUi", true, bases = { "ComponentUi" },
    methods = { "getMaximumSize", "getMinimumSize", "getPreferredSize", "paint" },
  },
  { "RoundedPanelUi", true, bases = { "ComponentUi" },
    methods = {
      "getMaximumSize", "getMinimumSize", "getPreferredSize", "installUi", "paint", "getRadius", "setRadius"
    },
  },
  { "TextFieldUi", true, bases = { "ComponentUi" },
    methods = {
      "getMaximumSize", "getMinimumSize", "getPreferredSize", "installUi", "paint", "uninstallUi", "getModelPosition",
      "getPaddingSize", "getViewPosition"
    },
  },
  { "Container", false, bases = { "Component" }, cast = true,
    methods = {
      "addNotify", "getMaximumSize", "getMinimumSize", "getPreferredSize", "isValidateRoot", "removeNotify",
      "validate", "add", "findComponentAt", "getComponent", "getComponentAt", "getComponentCount",
      "getComponentZOrder", "getLayout", "remove", "removeAll", "setComponentZOrder", "setLayout"
    },
  },
  { "Box", true, bases = { "Container" },
    methods = { "setLayout" },
    statics = { "createHorizontalGlue", "createRigidArea", "createVerticalGlue" },
  },
  { "Panel", true, bases = { "Container" }, cast = true, methods = { "getBackgroundImage", "setBackgroundImage" } },
  { "PopupMenu", true, bases = { "Container", "MenuElement" }, cast = true,
    methods = {
      "setVisible", "getComponent", "getSubElement", "getSubElementCount", "menuSelectionChanged", "processKeyEvent",
      "processMouseEvent", "add", "addPopupMenuListener", "addSeparator", "getComponentIndex", "getInvoker",
      "getLabel", "getMargin", "getSelectionModel", "insert", "isBorderPainted", "isPopupTrigger",
      "removePopupMenuListener", "setBorderPainted", "setInvoker", "setLabel", "setSelected", "setSelectionModel",
      "show"
    },
  },
  { "RootPaneContainer", false,
    methods = {
      "getContentPane", "getGlassPane", "getLayeredPane", "getRootPane", "setContentPane", "setGlassPane",
      "setLayeredPane"
    },
  },
  { "RootPane", true, bases = { "Container" },
    methods = {
      "add", "remove", "getContentPane", "getGlassPane", "getLayeredPane", "setContentPane", "setGlassPane",
      "setLayeredPane"
    },
  },
  { "NativePanel", false, bases = { "Container", "RootPaneContainer" },
    methods = {
      "addComponentListener", "addNotify", "getBounds", "getGraphics", "isValidateRoot", "paint",
      "removeComponentListener", "removeNotify", "setBounds", "getContentPane", "getGlassPane", "getLayeredPane",
      "getRootPane", "setContentPane", "setGlassPane", "setLayeredPane", "beginDraw", "endDraw", "dispose",
      "getContext", "getGlobal", "getNativeBounds", "getNativePeer", "getScale", "setNeedsDisplay", "setScale",
      "toLocalCoordinates", "toGlobalCoordinates"
    },
    statics = { "create" },
  },
  { "Viewport", true, bases = { "Container" }, cast = true,
    methods = {
      "add", "getInsets", "scrollRectToVisible", "addChangeListener", "getExtentSize", "getView", "getViewPosition",
      "getViewRect", "getViewSize", "removeChangeListener", "setExtentSize", "setView", "setViewPosition",
      "setViewSize"
    },
  },
  { "ViewportUi", true, bases = { "ComponentUi" } },
  { "Window", true, bases = { "Container" }, cast = true,
    methods = {
      "getBounds", "getInsets", "setBounds", "add", "remove", "addWindowListener", "dispose", "getContentPane",
      "getGlassPane", "getLayeredPane", "getNativeWindow", "getRootPane", "getTitle", "hide", "isActive",
      "isAlwaysOnTop", "isFocused", "isResizable", "isShowing", "isUndecorated", "pack", "removeWindowListener",
      "setAlwaysOnTop", "setContentPane", "setGlassPane", "setLayeredPane", "setLayout", "setLocationRelativeTo",
      "setResizable", "setRootPane", "setTitle", "setUndecorated", "show", "toBack", "toFront"
    },
  },
  { "Dialog", true, bases = { "Window" }, cast = true, methods = { "dispose", "hide", "show", "isModal", "setModal" } },
  { "Frame", true, bases = { "Window" }, cast = true },
  { "OptionPane", true, bases = { "Container" },
    methods = {
      "createDialog", "getIcon", "getMaxCharactersPerLineCount", "getMessage", "getMessageType", "getOptionType",
      "getValue", "getWantsInput", "setIcon", "setMessage", "setMessageType", "setOptionType", "setValue",
      "setWantsInput"
    },
    statics = { "showConfirmDialog", "showMessageDialog" },
  },
  { "KeyboardFocusManager", true,
    methods = {
      "focusNextComponent", "focusPreviousComponent", "getFocusCycleRoot", "getFocusOwner", "setFocusOwner"
    },
    statics = { "isFocusable" },
  },
  { "EventDispatcher", true,
    methods = {
      "dispatchKeyEvent", "dispatchMouseEvent", "dispatchMouseMotionEvent", "dispatchMouseWheelEvent",
      "getKeyboardFocusManager"
    },
    statics = { "getCurrentEventTime" },
  },
  { "MenuSelectionManager", true, bases = { "Object" },
    methods = {
      "addChangeListener", "clearSelectedPath", "componentForPoint", "getSelectedPath",
      "isComponentPartOfCurrentMenu", "processKeyEvent", "processMouseEvent", "removeChangeListener",
      "setSelectedPath"
    },
  },
  { "LayoutManager", false, bases = { "Object" },
    methods = {
      "addLayoutComponent", "getMaximumSize", "getMinimumSize", "getPreferredSize", "layoutContainer",
      "removeLayoutComponent"
    },
  },
  { "AbsoluteLayout", true, bases = { "LayoutManager" }, cast = true,
    methods = { "getMinimumSize", "getPreferredSize", "layoutContainer" },
  },
  { "BorderLayout", true, bases = { "LayoutManager" }, cast = true,
    methods = {
      "getMinimumSize", "getPreferredSize", "layoutContainer", "removeLayoutComponent", "addLayoutComponent",
      "getHorizontalGap", "getVerticalGap", "setHorizontalGap", "setVerticalGap"
    },
  },
  { "BoxLayout", true, bases = { "LayoutManager" }, cast = true,
    methods = {
      "getMinimumSize", "getPreferredSize", "layoutContainer", "getAlignment", "getAxis", "setAlignment", "setAxis"
    },
  },
  { "CardLayout", true, bases = { "LayoutManager" }, cast = true,
    methods = {
      "getMinimumSize", "getPreferredSize", "layoutContainer", "removeLayoutComponent", "addLayoutComponent", "first",
      "getHorizontalGap", "getVerticalGap", "last", "next", "previous", "setHorizontalGap", "setVerticalGap", "show"
    },
  },
  { "FlowLayout", true, bases = { "LayoutManager" }, cast = true,
    methods = {
      "getMinimumSize", "getPreferredSize", "layoutContainer", "getAlignment", "getHorizontalGap", "getVerticalGap",
      "setAlignment", "setHorizontalGap", "setVerticalGap"
    },
  },
  { "GridLayout", true, bases = { "LayoutManager" }, cast = true,
    methods = {
      "getMinimumSize", "getPreferredSize", "layoutContainer", "getColumnCount", "getHorizontalGap", "getRowCount",
      "getVerticalGap", "setColumnCount", "setHorizontalGap", "setRowCount", "setVerticalGap"
    },
  },
  { "RootLayout", true, bases = { "LayoutManager" }, cast = true,
    methods = { "getMaximumSize", "getMinimumSize", "getPreferredSize", "layoutContainer" },
  },
  { "ScrollPaneLayout", true, bases = { "LayoutManager" }, cast = true,
    methods = {
      "getMinimumSize", "getPreferredSize", "layoutContainer", "removeLayoutComponent", "addLayoutComponent"
    },
  },
  { "TabbedPaneLayout", true, bases = { "LayoutManager" }, cast = true,
    methods = { "getMinimumSize", "getPreferredSize", "layoutContainer" },
  },
  { "ViewportLayout", true, bases = { "LayoutManager" }, cast = true,
    methods = { "getMinimumSize", "getPreferredSize", "layoutContainer" },
  },
  { "PropertyChangeEvent", true, bases = { "Event" }, methods = { "getNewValue", "getOldValue", "getPropertyName" } },
  { "IndexedPropertyChangeEvent", true, bases = { "PropertyChangeEvent" }, methods = { "getIndex" } },
  { "AffineTransform", true,
    methods = {
      "createInverse", "concatenate", "getDeterminant", "getMatrix", "getScaleX", "getScaleY", "getTranslateX",
      "getTranslateY", "getType", "invert", "isIdentity", "preConcatenate", "rotate", "scale", "setToIdentity",
      "setToRotation", "setToScale", "setToTranslation", "setTransform", "transform", "translate"
    },
    statics = { "getRotateInstance", "getScaleInstance", "getTranslateInstance" },
  },
  { "ButtonModel", true, bases = { "Object" },
    methods = {
      "addChangeListener", "getActionCommand", "isArmed", "isEnabled", "isPressed", "isRollover", "isSelected",
      "removeChangeListener", "setActionCommand", "setArmed", "setEnabled", "setPressed", "setRollover", "setSelected"
    },
  },
  { "ColorChooser", true, methods = { "getColor", "setColor", "show" } },
  { "DialModel", true, bases = { "Object" },
    methods = {
      "addChangeListener", "getActionCommand", "getClosestTick", "getPressedTick", "getSelectedTick", "getTickAngle",
      "getTickCount", "isEnabled", "isPressed", "isRollover", "removeChangeListener", "setActionCommand",
      "setEnabled", "setPressed", "setPressedTick", "setRollover", "setSelectedTick", "setTickAngle", "setTickCount"
    },
  },
  { "FileDialog", true, methods = { "getDirectory", "getFile", "getMode", "setDirectory", "setFile", "show" } },
  { "Global", true, bases = { "Object" },
    methods = {
      "getEventDispatcher", "getMenuSelectionManager", "getRepaintManager", "getToolTipManager",
      "getTransitionManager"
    },
  },
  { "Graphics", false,
    methods = {
      "clipRect", "drawArc", "drawImage", "drawLine", "drawOval", "drawPolygon", "drawPolyline", "drawRect",
      "drawRoundRect", "drawString", "fillArc", "fillOval", "fillPolygon", "fillRect", "fillRoundRect",
      "getClipBounds", "getColor", "getColorMask", "getDestinationBlendFactor", "getFont", "getFontMetrics",
      "getLineMetrics", "getLineWidth", "getPaintPattern", "getSourceBlendFactor", "getStringBounds", "hitClip",
      "isClipEnabled", "isColorModulateEnabled", "isLineSmoothingEnabled", "setBlendFactors", "setClip",
      "setClipEnabled", "setColor", "setColorMask", "setColorModulateEnabled", "setFont", "setLineSmoothingEnabled",
      "setLineWidth", "setPaintPattern", "translate"
    },
  },
  { "GraphicsState", true, methods = { "restore", "writeToFile" } },
  { "Icon", false, bases = { "Object" }, methods = { "getHeight", "getWidth", "paint" } },
  { "ImageConsumer", false,
    methods = { "imageComplete", "setColorModel", "setDimensions", "setHints", "setPixels" },
  },
  { "ImageIcon", true, bases = { "Icon" }, methods = { "getHeight", "getWidth", "paint" } },
  { "ImageReader", false, methods = { "getFileName", "read" }, statics = { "createImageReader" } },
  { "Integer", true, bases = { "Object" }, methods = { "intValue", "toString" } },
  { "KeyState", true, methods = { "isChanged", "isPressed" } },
  { "ListCellRenderer", false, bases = { "Object" }, methods = { "getListCellRendererComponent" } },
  { "ListDataListener", false, bases = { "EventListener" },
    methods = { "contentsChanged", "intervalAdded", "intervalRemoved" },
  },
  { "ListSelectionListener", false, bases = { "EventListener" }, methods = { "valueChanged" } },
  { "ListSelectionModel", true, bases = { "Object" },
    methods = {
      "addListSelectionListener", "addSelectionInterval", "clearSelection", "getAnchorSelectionIndex",
      "getLeadSelectionIndex", "getMaxSelectionIndex", "getMinSelectionIndex", "getSelectionMode",
      "insertIndexInterval", "isSelectedIndex", "isSelectionEmpty", "isValueAdjusting", "removeIndexInterval",
      "removeListSelectionListener", "removeSelectionInterval", "setAnchorSelectionIndex", "setLeadSelectionIndex",
      "setSelectionInterval", "setSelectionMode", "setValueIsAdjusting"
    },
  },
  { "List", true, bases = { "Component" },
    methods = {
      "addListSelectionListener", "addSelectionInterval", "clearSelection", "ensureIndexIsVisible",
      "getAnchorSelectionIndex", "getCellBounds", "getCellRenderer", "getFirstVisibleIndex", "getFixedCellHeight",
      "getFixedCellWidth", "getLastVisibleIndex", "getLeadSelectionIndex", "getMaxSelectionIndex",
      "getMinSelectionIndex", "getModel", "getNextMatch", "getPrototypeCellValue", "getSelectedIndex",
      "getSelectedIndices", "getSelectedValue", "getSelectedValues", "getSelectionBackground",
      "getSelectionForeground", "getSelectionMode", "getSelectionModel", "getVisibleRowCount", "indexToLocation",
      "isDragEnabled", "isSelectedIndex", "isSelectionEmpty", "isValueAdjusting", "locationToIndex",
      "removeListSelectionListener", "removeSelectionInterval", "setCellRenderer", "setDragEnabled",
      "setFixedCellHeight", "setFixedCellWidth", "setListData", "setModel", "setPrototypeCellValue",
      "setSelectedIndex", "setSelectedIndices", "setSelectedValue", "setSelectionBackground",
      "setSelectionForeground", "setSelectionInterval", "setSelectionMode", "setSelectionModel",
      "setValueIsAdjusting", "setVisibleRowCount"
    },
  },
  { "ListModel", false, bases = { "Object" },
    methods = { "addListDataListener", "getElementAt", "getSize", "removeListDataListener" },
  },
  { "ListSelectionEvent", true, bases = { "Event" },
    methods = { "getFirstIndex", "getLastIndex", "getValueIsAdjusting" },
  },
  { "ListUi", false, bases = { "ComponentUi" }, methods = { "getCellBounds", "indexToLocation", "locationToIndex" } },
  { "PackedRgbColorModel", true, bases = { "ColorModel" },
    methods = { "decode", "encode", "getComponentSize", "getAlphaMask", "getBlueMask", "getGreenMask", "getRedMask" },
  },
  { "PropertyChangeSupport", true,
    methods = {
      "addPropertyChangeListener", "fireIndexedPropertyChange", "firePropertyChange", "hasListeners",
      "removePropertyChangeListener"
    },
  },
  { "Raster", true,
    methods = {
      "getBounds", "getColorModel", "getHeight", "getMinX", "getMinY", "getPixel", "getPixelRow", "getWidth",
      "setPixel"
    },
  },
  { "RecursiveLock", true, methods = { "lock", "unlock" } },
  { "RepaintManager", true,
    methods = {
      "addDirtyRegion", "addInvalidComponent", "isAsyncPaintingEnabled", "paintDirtyRegions",
      "removeAllInvalidComponents", "removeInvalidComponent", "setAsyncPaintingEnabled", "validateInvalidComponents"
    },
  },
  { "ScrollBar", true, bases = { "Adjustable", "Component" },
    methods = {
      "getMaximum", "getMinimum", "getOrientation", "getValue", "getVisibleAmount", "setBlockIncrement", "setMaximum",
      "setMinimum", "setUnitIncrement", "setValue", "setVisibleAmount", "getBlockIncrement", "getModel",
      "getUnitIncrement", "isValueAdjusting", "setModel", "setOrientation", "setValueAdjusting", "setValues"
    },
  },
  { "ScrollPane", true, bases = { "Container" }, cast = true,
    methods = {
      "add", "isValidateRoot", "remove", "getColumnHeader", "getCorner", "getHorizontalScrollBar",
      "getHorizontalScrollBarPolicy", "getRowHeader", "getVerticalScrollBar", "getVerticalScrollBarPolicy",
      "getViewport", "setColumnHeader", "setColumnHeaderView", "setCorner", "setHorizontalScrollBar",
      "setHorizontalScrollBarPolicy", "setRowHeader", "setRowHeaderView", "setVerticalScrollBar",
      "setVerticalScrollBarPolicy", "setViewport", "setViewportView"
    },
  },
  { "SpinnerIcon", true, bases = { "Icon" },
    methods = { "getHeight", "getIcon", "getStepCount", "getWidth", "paint", "setIcon", "setStepCount" },
  },
  { "String", true, bases = { "Object" }, methods = { "toString" } },
  { "TabbedPane", true, bases = { "Container" }, cast = true,
    methods = {
      "remove", "add", "addChangeListener", "getBackgroundAt", "getBoundsAt", "getDisabledIconAt", "getForegroundAt",
      "getIconAt", "getModel", "getSelectedComponent", "getSelectedIndex", "getTabCount", "getTabLayoutPolicy",
      "getTabPlacement", "getTabRunCount", "getTitleAt", "indexAtLocation", "indexOfTab", "isEnabledAt",
      "removeChangeListener", "setBackgroundAt", "setDisabledIconAt", "setEnabledAt", "setForegroundAt", "setIconAt",
      "setModel", "setSelectedComponent", "setSelectedIndex", "setTabLayoutPolicy", "setTabPlacement", "setTitleAt"
    },
  },
  { "TabbedPaneUi", true, bases = { "ComponentUi" },
    methods = {
      "getMinimumSize", "getPreferredSize", "installUi", "paint", "getTabBounds", "getTabRunCount", "tabForCoordinate"
    },
  },
  { "Timer", false, methods = { "cancel" }, statics = { "create" } },
  { "TimerTask", false, bases = { "Object" }, methods = { "run" } },
  { "Transition", true, methods = { "chain", "isFinished", "update" } },
  { "TransitionManager", true, methods = { "addTransition", "fadeIn", "fadeOut", "slideDown", "slideUp", "update" } },
  { "VideoTimer", false, methods = { "cancel" }, statics = { "create" } },
  { "AbstractListModel", false, bases = { "ListModel" },
    methods = { "addListDataListener", "removeListDataListener" },
  },
  { "ComboBoxModel", true, bases = { "AbstractListModel" },
    methods = {
      "getElementAt", "getSize", "addElement", "getIndexOf", "getSelectedItem", "insertElementAt",
      "removeAllElements", "removeElement", "removeElementAt", "setSelectedItem"
    },
  },
  { "ComboBox", true, bases = { "Component", "ItemSelectable" },
    methods = {
      "addItemListener", "getSelectedObject", "getSelectedObjectCount", "removeItemListener", "addActionListener",
      "addItem", "addPopupMenuListener", "getActionCommand", "getItemAt", "getItemCount", "getKeySelectionManager",
      "getMaximumRowCount", "getModel", "getPrototypeDisplayValue", "getRenderer", "getSelectedIndex",
      "getSelectedItem", "hidePopup", "insertItemAt", "isPopupVisible", "removeActionListener", "removeAllItems",
      "removeItem", "removeItemAt", "removePopupMenuListener", "selectWithKeyChar", "setActionCommand", "setEnabled",
      "setKeySelectionManager", "setMaximumRowCount", "setModel", "setPopupVisible", "setPrototypeDisplayValue",
      "setRenderer", "setSelectedIndex", "setSelectedItem", "showPopup"
    },
  },
  { "ComboBoxUi", true, bases = { "ComponentUi" },
    methods = {
      "getMaximumSize", "getPreferredSize", "installUi", "paint", "uninstallUi", "isPopupVisible",
      "isFocusTraversable", "setPopupVisible"
    },
  },
  { "ComboPopup", false, methods = { "getList", "hide", "isVisible", "show", "uninstallingUi" } },
  { "BasicComboPopup", true, bases = { "PopupMenu", "ComboPopup" },
    methods = { "getList", "hide", "isVisible", "show", "uninstallingUi", "isFocusTraversable" },
  },
  { "Action", false, bases = { "ActionListener" },
    methods = {
      "getAcceleratorKey", "getActionCommandKey", "getLongDescription", "getMnemonicKey", "getName",
      "getShortDescription", "getSmallIcon", "isEnabled", "setAcceleratorKey", "setActionCommandKey", "setEnabled",
      "setLongDescription", "setMnemonicKey", "setName", "setShortDescription", "setSmallIcon"
    },
  },
  { "AbstractAction", true, bases = { "Action" },
    methods = {
      "getAcceleratorKey", "getActionCommandKey", "getLongDescription", "getMnemonicKey", "getName",
      "getShortDescription", "getSmallIcon", "isEnabled", "setAcceleratorKey", "setActionCommandKey", "setEnabled",
      "setLongDescription", "setMnemonicKey", "setName", "setShortDescription", "setSmallIcon", "actionPerformed"
    },
  },
  { "ScrollPaneUi", true, bases = { "ComponentUi" } },
  { "Document", true,
    methods = {
      "addResource", "bindGlobal", "createAction", "createComponent", "createDialogForWindow", "createDialogForPanel",
      "createEmptyBorder", "createFocusListener", "createFont", "createFrameForWindow", "createFrameForPanel",
      "createLineBorder", "createMouseListener", "createMouseMotionListener", "createTimer", "getComponentAddress",
      "getComponentByName", "getComponentSwigType", "getComponentType", "getFont", "getNativePanel",
      "getRootContentPane", "getState", "registerComponent", "registerFont", "runScript", "runScriptFromFile",
      "unregisterComponent"
    },
  },
  { "XmlReader", true, methods = { "read" } },
  { "DocumentDialog", true, bases = { "Dialog" }, methods = { "getDocument" } },
  { "DocumentFrame", true, bases = { "Frame" }, methods = { "getDocument" } },
  { "DocumentWindow", true, bases = { "Window" }, methods = { "getDocument" } },
  { "ComponentVector", true,
    methods = {
      "getValue", "append", "clear", "contains", "getSize", "indexOf", "insert", "isEmpty", "lastIndexOf", "remove",
      "resize"
    },
  },
}

-- Module functions: static methods under class, "_" and method, and the down-casts of the classes.
local statics = {
  "Clipboard_getText", "Clipboard_setText", "ColorSpace_getInstance", "Font_createFont",
  "MouseInfo_getNumberOfButtons", "MouseInfo_getPointerInfo", "KeyEvent_getKeyChar", "Utilities_convertPoint",
  "Utilities_convertPointFromScreen", "Utilities_convertPointToScreen", "Utilities_getNativePanel",
  "Utilities_getRoot", "Utilities_getValidateRoot", "Utilities_getWindow", "Box_createHorizontalGlue",
  "Box_createRigidArea", "Box_createVerticalGlue", "NativePanel_create", "OptionPane_showConfirmDialog",
  "OptionPane_showMessageDialog", "KeyboardFocusManager_isFocusable", "EventDispatcher_getCurrentEventTime",
  "AffineTransform_getRotateInstance", "AffineTransform_getScaleInstance", "AffineTransform_getTranslateInstance",
  "ImageReader_createImageReader", "Timer_create", "VideoTimer_create",
}
local casts = {}
for _, c in ipairs(classes) do
  if c.cast then casts[#casts + 1] = "castTo" .. c[1] end
end

-- Arrays: one per enumeration (its values in declaration order) and the storage sizes.
local arrays = {
  "ALIGNMENT", "HORIZONTAL_ALIGNMENT", "VERTICAL_ALIGNMENT", "AXIS", "NATIVE_PEER_TYPE", "ORIENTATION",
  "COLOR_MODEL_STORAGE", "COLOR_MODEL_STORAGE_SIZE", "COLOR_SPACE_TYPE", "COLOR_SPACE_GROUP", "IMAGE_UPDATE_TYPE",
  "BUFFERED_IMAGE_TYPE", "FONT_STYLE", "FOCUS_TRAVERSAL_DIRECTION", "ADJUSTMENT_EVENT_TYPE", "ADJUSTMENT_TYPE",
  "COMPONENT_EVENT_TYPE", "EVENT_MODIFIER", "FOCUS_EVENT_TYPE", "ITEM_EVENT_TYPE", "KEY_EVENT_TYPE", "MOUSE_BUTTON",
  "MOUSE_EVENT_TYPE", "SCROLL_TYPE", "WINDOW_EVENT_TYPE", "MESSAGE_TYPE", "OPTION_TYPE", "OPTION_RESULT",
  "BORDER_LAYOUT_LOCATION", "SCROLL_PANE_LAYOUT_LOCATION", "AFFINE_TRANSFORM_TYPE", "BIAS", "FILE_DIALOG_MODE",
  "BLEND_FACTOR", "IMAGE_HINT", "IMAGE_STATUS", "LIST_SELECTION_MODE", "SCROLL_DIRECTION", "SCROLL_BAR_POLICY",
  "SCROLL_PANE_CORNER", "TAB_LAYOUT", "TAB_PLACEMENT", "EASING", "TRANSITION_TYPE",
}

-- Read-only values: the key codes under "KeyEvent_", and these.
local values = { "ComponentSearch_NAMESPACE_SEPARATOR", "Dimension_MAX_WIDTH", "Dimension_MAX_HEIGHT" }
for name in pairs(KEY_CODES) do values[#values + 1] = "KeyEvent_" .. name end

-- Constants and their values.
local constants = {
  ALIGN_BOTTOM = 0, ALIGN_CENTER = 1, ALIGN_LEFT = 2, ALIGN_RIGHT = 3, ALIGN_TOP = 4, ALIGN__count = 5,
  ALIGN_HORIZONTAL_CENTER = 0, ALIGN_HORIZONTAL_LEFT = 1, ALIGN_HORIZONTAL_RIGHT = 2, ALIGN_HORIZONTAL__count = 3,
  ALIGN_VERTICAL_BOTTOM = 0, ALIGN_VERTICAL_CENTER = 1, ALIGN_VERTICAL_TOP = 2, ALIGN_VERTICAL__count = 3, AXIS_X = 0,
  AXIS_Y = 1, AXIS__count = 2, NATIVE_PEER_TYPE_HIVIEW = 0, NATIVE_PEER_TYPE_HWND = 1, NATIVE_PEER_TYPE_NSVIEW = 2,
  NATIVE_PEER_TYPE__count = 3, ORIENT_HORIZONTAL = 0, ORIENT_VERTICAL = 1, ORIENT__count = 2,
  COLOR_MODEL_STORAGE_BYTE = 0, COLOR_MODEL_STORAGE_FLOAT = 1, COLOR_MODEL_STORAGE_INT = 2,
  COLOR_MODEL_STORAGE_SHORT = 3, COLOR_MODEL_STORAGE_UNSIGNED_BYTE = 4, COLOR_MODEL_STORAGE_UNSIGNED_INT = 5,
  COLOR_MODEL_STORAGE_UNSIGNED_SHORT = 6, COLOR_MODEL_STORAGE__count = 7, COLOR_SPACE_TYPE_CIEXYZ = 0,
  COLOR_SPACE_TYPE_GRAY = 1, COLOR_SPACE_TYPE_LINEAR_RGB = 2, COLOR_SPACE_TYPE_PYCC = 3, COLOR_SPACE_TYPE_SRGB = 4,
  COLOR_SPACE_TYPE__count = 5, COLOR_SPACE_GROUP_CMY = 0, COLOR_SPACE_GROUP_CMYK = 1, COLOR_SPACE_GROUP_GENERIC2 = 2,
  COLOR_SPACE_GROUP_GENERIC3 = 3, COLOR_SPACE_GROUP_GENERIC4 = 4, COLOR_SPACE_GROUP_GENERIC5 = 5,
  COLOR_SPACE_GROUP_GENERIC6 = 6, COLOR_SPACE_GROUP_GENERIC7 = 7, COLOR_SPACE_GROUP_GENERIC8 = 8,
  COLOR_SPACE_GROUP_GENERIC9 = 9, COLOR_SPACE_GROUP_GENERIC10 = 10, COLOR_SPACE_GROUP_GENERIC11 = 11,
  COLOR_SPACE_GROUP_GENERIC12 = 12, COLOR_SPACE_GROUP_GENERIC13 = 13, COLOR_SPACE_GROUP_GENERIC14 = 14,
  COLOR_SPACE_GROUP_GENERIC15 = 15, COLOR_SPACE_GROUP_GRAY = 16, COLOR_SPACE_GROUP_HLS = 17,
  COLOR_SPACE_GROUP_HSV = 18, COLOR_SPACE_GROUP_LAB = 19, COLOR_SPACE_GROUP_LUV = 20, COLOR_SPACE_GROUP_RGB = 21,
  COLOR_SPACE_GROUP_XYZ = 22, COLOR_SPACE_GROUP_YCBCR = 23, COLOR_SPACE_GROUP_YXY = 24, COLOR_SPACE_GROUP__count = 25,
  IMAGE_UPDATE_TYPE_DIMENSIONS = 0, IMAGE_UPDATE_TYPE_PIXELS = 1, IMAGE_UPDATE_TYPE__count = 2,
  BUFFERED_IMAGE_TYPE_INT_RGB = 0, BUFFERED_IMAGE_TYPE_INT_RGBA = 1, BUFFERED_IMAGE_TYPE__count = 2,
  FONT_STYLE_PLAIN = 0, FONT_STYLE_BOLD = 1, FONT_STYLE_ITALIC = 2, FONT_STYLE_UNDERLINE = 4, FONT_STYLE__count = 4,
  FOCUS_TRAVERSAL_DIRECTION_BACKWARD = 0, FOCUS_TRAVERSAL_DIRECTION_FORWARD = 1, FOCUS_TRAVERSAL_DIRECTION__count = 2,
  ACTION_EVENT__first = 1, ACTION_EVENT__last = 1, ADJUSTMENT_EVENT__first = 2, ADJUSTMENT_EVENT__last = 2,
  CHANGE_EVENT__first = 3, CHANGE_EVENT__last = 3, COMPONENT_EVENT__first = 4, COMPONENT_EVENT__last = 7,
  FOCUS_EVENT__first = 8, FOCUS_EVENT__last = 9, ITEM_EVENT__first = 10, ITEM_EVENT__last = 11,
  LIST_DATA_EVENT__first = 12, LIST_DATA_EVENT__last = 14, LIST_SELECTION_EVENT__first = 15,
  LIST_SELECTION_EVENT__last = 15, KEY_EVENT__first = 16, KEY_EVENT__last = 18, MOUSE_EVENT__first = 19,
  MOUSE_EVENT__last = 26, PROPERTY_CHANGE_EVENT__first = 27, PROPERTY_CHANGE_EVENT__last = 27,
  WINDOW_EVENT__first = 28, WINDOW_EVENT__last = 37, ACTION_EVENT = 1, CHANGE_EVENT = 3, PROPERTY_CHANGE_EVENT = 27,
  LIST_SELECTION_EVENT = 15, ADJUSTMENT_EVENT_TYPE_VALUE_CHANGED = 2, ADJUSTMENT_EVENT_TYPE__count = 2,
  ADJUSTMENT_TYPE_BLOCK_DECREMENT = 0, ADJUSTMENT_TYPE_BLOCK_INCREMENT = 1, ADJUSTMENT_TYPE_TRACK = 2,
  ADJUSTMENT_TYPE_UNIT_DECREMENT = 3, ADJUSTMENT_TYPE_UNIT_INCREMENT = 4, ADJUSTMENT_TYPE__count = 5,
  COMPONENT_EVENT_TYPE_HIDDEN = 4, COMPONENT_EVENT_TYPE_MOVED = 5, COMPONENT_EVENT_TYPE_RESIZED = 6,
  COMPONENT_EVENT_TYPE_SHOWN = 7, COMPONENT_EVENT_TYPE__count = 4, EVENT_MODIFIER_ALT = 1, EVENT_MODIFIER_BUTTON1 = 2,
  EVENT_MODIFIER_BUTTON2 = 4, EVENT_MODIFIER_BUTTON3 = 8, EVENT_MODIFIER_CONTROL = 16, EVENT_MODIFIER_META = 32,
  EVENT_MODIFIER_SHIFT = 64, EVENT_MODIFIER__count = 7, FOCUS_EVENT_TYPE_GAINED = 8, FOCUS_EVENT_TYPE_LOST = 9,
  FOCUS_EVENT_TYPE__count = 2, ITEM_EVENT_TYPE_DESELECTED = 10, ITEM_EVENT_TYPE_SELECTED = 11,
  ITEM_EVENT_TYPE__count = 2, KEY_EVENT_TYPE_PRESSED = 16, KEY_EVENT_TYPE_RELEASED = 17, KEY_EVENT_TYPE_TYPED = 18,
  KEY_EVENT_TYPE__count = 3, MOUSE_BUTTON_NONE = 0, MOUSE_BUTTON1 = 1, MOUSE_BUTTON2 = 2, MOUSE_BUTTON3 = 3,
  MOUSE_BUTTON__count = 4, MOUSE_EVENT_TYPE_CLICKED = 19, MOUSE_EVENT_TYPE_DRAGGED = 20,
  MOUSE_EVENT_TYPE_ENTERED = 21, MOUSE_EVENT_TYPE_EXITED = 22, MOUSE_EVENT_TYPE_MOVED = 23,
  MOUSE_EVENT_TYPE_PRESSED = 24, MOUSE_EVENT_TYPE_RELEASED = 25, MOUSE_EVENT_TYPE_WHEEL = 26,
  MOUSE_EVENT_TYPE__count = 8, SCROLL_TYPE_BLOCK = 0, SCROLL_TYPE_WHEEL = 1, SCROLL_TYPE__count = 2,
  WINDOW_EVENT_TYPE_ACTIVATED = 28, WINDOW_EVENT_TYPE_CLOSED = 29, WINDOW_EVENT_TYPE_CLOSING = 30,
  WINDOW_EVENT_TYPE_DEACTIVATED = 31, WINDOW_EVENT_TYPE_DEICONIFIED = 32, WINDOW_EVENT_TYPE_GAINED_FOCUS = 33,
  WINDOW_EVENT_TYPE_ICONIFIED = 34, WINDOW_EVENT_TYPE_LOST_FOCUS = 35, WINDOW_EVENT_TYPE_OPENED = 36,
  WINDOW_EVENT_TYPE_STATE_CHANGED = 37, WINDOW_EVENT_TYPE__count = 10, MESSAGE_TYPE_ERROR = 0,
  MESSAGE_TYPE_INFORMATION = 1, MESSAGE_TYPE_PLAIN = 2, MESSAGE_TYPE_QUESTION = 3, MESSAGE_TYPE_WARNING = 4,
  MESSAGE_TYPE__count = 5, OPTION_TYPE_DEFAULT = 0, OPTION_TYPE_OK_CANCEL = 1, OPTION_TYPE_YES_NO = 2,
  OPTION_TYPE_YES_NO_CANCEL = 3, OPTION_TYPE__count = 4, OPTION_RESULT_CANCEL = 0, OPTION_RESULT_NO = 1,
  OPTION_RESULT_OK = 2, OPTION_RESULT_UNINITIALIZED = 3, OPTION_RESULT_YES = 4, OPTION_RESULT__count = 5,
  BORDER_LAYOUT_LOCATION_CENTER = 0, BORDER_LAYOUT_LOCATION_EAST = 1, BORDER_LAYOUT_LOCATION_NORTH = 2,
  BORDER_LAYOUT_LOCATION_SOUTH = 3, BORDER_LAYOUT_LOCATION_WEST = 4, BORDER_LAYOUT_LOCATION__count = 5,
  SCROLL_PANE_LAYOUT_LOCATION_CENTER = 0, SCROLL_PANE_LAYOUT_LOCATION_EAST = 1, SCROLL_PANE_LAYOUT_LOCATION_NORTH = 2,
  SCROLL_PANE_LAYOUT_LOCATION_NORTH_EAST = 3, SCROLL_PANE_LAYOUT_LOCATION_NORTH_WEST = 4,
  SCROLL_PANE_LAYOUT_LOCATION_SOUTH = 5, SCROLL_PANE_LAYOUT_LOCATION_SOUTH_EAST = 6,
  SCROLL_PANE_LAYOUT_LOCATION_SOUTH_WEST = 7, SCROLL_PANE_LAYOUT_LOCATION_WEST = 8,
  SCROLL_PANE_LAYOUT_LOCATION__count = 9, AFFINE_TRANSFORM_TYPE_FLIP = 0, AFFINE_TRANSFORM_TYPE_GENERAL_ROTATION = 1,
  AFFINE_TRANSFORM_TYPE_GENERAL_SCALE = 2, AFFINE_TRANSFORM_TYPE_GENERAL_TRANSFORM = 3,
  AFFINE_TRANSFORM_TYPE_IDENTITY = 4, AFFINE_TRANSFORM_TYPE_MASK_ROTATION = 5, AFFINE_TRANSFORM_TYPE_MASK_SCALE = 6,
  AFFINE_TRANSFORM_TYPE_QUADRANT_ROTATION = 7, AFFINE_TRANSFORM_TYPE_TRANSLATION = 8,
  AFFINE_TRANSFORM_TYPE_UNIFORM_SCALE = 9, AFFINE_TRANSFORM_TYPE__count = 10, BIAS_BACKWARD = 0, BIAS_FORWARD = 1,
  BIAS__count = 2, FILE_DIALOG_OPEN = 0, FILE_DIALOG_SAVE = 1, FILE_DIALOG__count = 2, BLEND_FACTOR_ONE = 0,
  BLEND_FACTOR_ONE_MINUS_SRC_ALPHA = 1, BLEND_FACTOR_SRC_ALPHA = 2, BLEND_FACTOR_ZERO = 3, BLEND_FACTOR__count = 4,
  IMAGE_HINT_RANDOM = 0, IMAGE_HINT_SCANLINES = 1, IMAGE_HINT_SINGLE_PASS = 2, IMAGE_HINT_TOPDOWNLEFTRIGHT = 3,
  IMAGE_HINT__count = 4, IMAGE_STATUS_ABORTED = 0, IMAGE_STATUS_DONE = 1, IMAGE_STATUS_ERROR = 2,
  IMAGE_STATUS__count = 3, LIST_SELECTION_MODE_MULTIPLE_INTERVAL = 0, LIST_SELECTION_MODE_SINGLE = 1,
  LIST_SELECTION_MODE_SINGLE_INTERVAL = 2, LIST_SELECTION_MODE__count = 3, SCROLL_DIRECTION_DOWN = 0,
  SCROLL_DIRECTION_UP = 1, SCROLL_DIRECTION__count = 2, SCROLL_BAR_POLICY_ALWAYS = 0, SCROLL_BAR_POLICY_AS_NEEDED = 1,
  SCROLL_BAR_POLICY_NEVER = 2, SCROLL_BAR_POLICY__count = 3, SCROLL_PANE_CORNER_TOP_LEFT = 0,
  SCROLL_PANE_CORNER_TOP_RIGHT = 1, SCROLL_PANE_CORNER_BOTTOM_RIGHT = 2, SCROLL_PANE_CORNER_BOTTOM_LEFT = 3,
  SCROLL_PANE_CORNER__count = 4, TAB_LAYOUT_SCROLL = 0, TAB_LAYOUT_WRAP = 1, TAB_LAYOUT__count = 2,
  TAB_PLACEMENT_BOTTOM = 0, TAB_PLACEMENT_LEFT = 1, TAB_PLACEMENT_RIGHT = 2, TAB_PLACEMENT_TOP = 3,
  TAB_PLACEMENT__count = 4, EASING_BACK_IN = 0, EASING_BACK_IN_OUT = 1, EASING_BACK_OUT = 2, EASING_BOUNCE_IN = 3,
  EASING_BOUNCE_IN_OUT = 4, EASING_BOUNCE_OUT = 5, EASING_CIRCLE_IN = 6, EASING_CIRCLE_IN_OUT = 7,
  EASING_CIRCLE_OUT = 8, EASING_CUBIC_IN = 9, EASING_CUBIC_IN_OUT = 10, EASING_CUBIC_OUT = 11, EASING_ELASTIC_IN = 12,
  EASING_ELASTIC_IN_OUT = 13, EASING_ELASTIC_OUT = 14, EASING_EXPONENTIAL_IN = 15, EASING_EXPONENTIAL_IN_OUT = 16,
  EASING_EXPONENTIAL_OUT = 17, EASING_LINEAR = 18, EASING_NONE = 19, EASING_QUAD_IN = 20, EASING_QUAD_IN_OUT = 21,
  EASING_QUAD_OUT = 22, EASING__count = 23, TRANSITION_TYPE_BACKGROUND_COLOR = 0, TRANSITION_TYPE_LOCATION = 1,
  TRANSITION_TYPE__count = 2,
}

-- The catalogue's own figures.
local function length(t) local n = 0 for _ in pairs(t) do n = n + 1 end return n end
do
  local method_count, static_count = 0, 0
  for _, c in ipairs(classes) do
    method_count = method_count + #(c.methods or {})
    static_count = static_count + #(c.statics or {})
  end
  check_equal(#classes, 179, "catalogued classes")
  check_equal(method_count, 1317, "catalogued methods")
  check_equal(static_count, 28, "catalogued static methods")
  check_equal(#statics + #casts, 55, "catalogued functions")
  check_equal(#arrays + #values, 136, "catalogued variables")
  check_equal(length(constants), 280, "catalogued constants")
end

-- Names that branches not yet merged bring, by kind, each with its branch. Whoever merges a
-- branch removes its names here: a pending name that is bound fails the census. The methods of a
-- pending class are pending with it.
local pending = {
  class = {},
  method = {},
  ["function"] = {},
  variable = {},
  constant = {},
}

-- Catalogued names that scripts must not reach, each with the reason.
local withheld = {
  class = {},
  method = {
    ["NativePanel:beginDraw"] = "the view lock around a replay, the display-link thread's",
    ["NativePanel:endDraw"] = "the view lock around a replay, the display-link thread's",
    ["NativePanel:getContext"] = "the GL context, the display-link thread's",
    ["Document:getState"] = "the Lua state itself, which a script cannot use and must not close",
  },
  ["function"] = {
    NativePanel_create = "a panel and its view hold each other until the panel is disposed: scripts reach the "
      .. "panels of their document and windows only",
  },
  variable = {},
  constant = {},
}

-- Bound names that the catalogue does not have, each with the reason. The methods of an extra
-- class are extra with it.
local extras = {
  class = {
    BoundedRangeModel = "a scroll bar's model: a script holding one holds a reference",
    SingleSelectionModel = "a tabbed pane's or popup's selection model: a script holding one holds a reference",
    ToolTip = "what Component:createToolTip answers",
    ToolTipUi = "a tip's look",
    ToolTipManager = "what Global:getToolTipManager answers",
    ToolTipRegistry = "the tool-tip manager's base in the tree's core",
    MenuRouter = "the menu selection manager's base in the tree's core",
    NativeRoot = "the native panel's base in the tree's core",
    NativePeer = "what NativePanel:getNativePeer answers, read-only",
    LayeredPane = "what RootPane:getLayeredPane answers",
    ListDataEvent = "what a ListDataListener hears",
    GlyphBitmap = "what GlyphVector:getGlyphBitmap answers",
    Separator = "the component type \"separator\"",
    SeparatorUi = "a separator's look",
    LookAndFeel = "the theme colours that the looks read",
    DefaultLookAndFeel = "the theme colours that the looks read",
    LookAndFeelRegistry = "the theme colours that the looks read",
  },
  method = {
    ["AbstractMultiResolutionImage:getBaseImage"] = "the variant at scale 1",
    ["BaseMultiResolutionImage:getBaseImage"] = "the variant at scale 1",
    ["Adjustable:fireAdjustmentValueChanged"] = "tells the listeners of a change",
    ["BorderLayout:getComponent"] = "the component at a location",
    ["CardLayout:getCurrentIndex"] = "the card shown",
    ["Component:enableEvents"] = "the event mask that the dispatcher reads",
    ["Component:getEventMask"] = "the event mask that the dispatcher reads",
    ["Component:firePropertyChange"] = "tells the property listeners of a change",
    ["Component:isMaximumSizeSet"] = "whether the size was set or is computed",
    ["Component:isMinimumSizeSet"] = "whether the size was set or is computed",
    ["Component:isPreferredSizeSet"] = "whether the size was set or is computed",
    ["EventDispatcher:getGrabComponent"] = "the component that a drag holds",
    ["EventDispatcher:getHoverComponent"] = "the component under the pointer",
    ["Font:getFontFilePath"] = "the face's file",
    ["GlyphVector:getGlyphBitmap"] = "a glyph's coverage as numbers, beside getGlyphRaster",
    ["LineBorder:isBorderOpaque"] = "its own answer to Border's question",
    ["MenuSelectionManager:isMenuOpen"] = "whether a menu path is open",
    ["NativePanel:getHeight"] = "the panel's size from its view's frame",
    ["NativePanel:getWidth"] = "the panel's size from its view's frame",
    ["NativePanel:getX"] = "the panel's place from its view's frame",
    ["NativePanel:getY"] = "the panel's place from its view's frame",
    ["PropertyChangeSupport:removeReferences"] = "its own answer to ReferenceListener's call",
    ["RepaintManager:getLastReplayedFrameNumber"] = "the frames recorded and replayed",
    ["RepaintManager:getNextFrameNumber"] = "the frames recorded and replayed",
    ["RepaintManager:isPaused"] = "whether the panel paused its painting",
    ["RepaintManager:isResting"] = "whether the panel's paint timers rest while nothing changes",
    ["SpinnerIcon:getAngle"] = "the spinner's step as an angle",
    ["SpinnerIcon:paintAt"] = "paints the spinner at a step",
    ["Transition:getComponent"] = "the component a transition moves",
    ["Transition:getType"] = "what a transition changes",
    ["TransitionManager:getTransitionCount"] = "the transitions running",
  },
  ["function"] = {
    BaseMultiResolutionImage_getHighResolutionPath = "the file of an image's double-resolution twin",
    ColorModel_getStorageSize = "the byte size of a storage type",
    LayeredPane_getLayeredPaneAbove = "the layered pane of a component's root pane",
    LookAndFeelRegistry_getInstance = "the theme colours that the looks read",
    Transition_getValueCount = "the values a transition type moves",
    getEasingFunction = "an easing curve for tweens",
    truncateToInt = "the toolkit's rounding of coordinates",
  },
  variable = {},
  constant = {
    BufferedImage_MAX_SIZE = "a class constant", BufferedImage_TILE_SIZE = "a class constant",
    ColorModel_MAX_COMPONENTS = "a class constant", FontMetrics_CHARACTER_COUNT = "a class constant",
    TransitionManager_TICK_SECONDS = "a class constant", RepaintManager_REST_AFTER_UPDATES = "a class constant",
    LayeredPane_CONTENT_LAYER = "a layer", LayeredPane_DEFAULT_LAYER = "a layer", LayeredPane_DIALOG_LAYER = "a layer",
    LayeredPane_DRAG_LAYER = "a layer", LayeredPane_FLOATING_LAYER = "a layer", LayeredPane_POPUP_LAYER = "a layer",
    FOCUS_EVENT_MASK = "a bit of Component:enableEvents", KEY_EVENT_MASK = "a bit of Component:enableEvents",
    MOUSE_EVENT_MASK = "a bit of Component:enableEvents", MOUSE_WHEEL_EVENT_MASK = "a bit of Component:enableEvents",
    LIST_DATA_EVENT_TYPE_CONTENTS_CHANGED = "an id of ListDataEvent",
    LIST_DATA_EVENT_TYPE_INTERVAL_ADDED = "an id of ListDataEvent",
    LIST_DATA_EVENT_TYPE_INTERVAL_REMOVED = "an id of ListDataEvent",
    LIST_DATA_EVENT_TYPE__count = "an id of ListDataEvent",
    LOOK_AND_FEEL_COLOR_BACKGROUND = "an index of LookAndFeel:getColor",
    LOOK_AND_FEEL_COLOR_FOREGROUND = "an index of LookAndFeel:getColor",
    LOOK_AND_FEEL_COLOR__count = "an index of LookAndFeel:getColor",
  },
}

-- Classes whose bound bases differ from the catalogue's: the bases as bound, and the reason.
local own_bases = {
  List = { "Component, ListDataListener, ListSelectionListener",
    "it hears its model and selection itself; what they tell it, scripts can tell the model and selection" },
  MenuSelectionManager = { "MenuRouter", "the tree's core routes input to menus through MenuRouter, an Object" },
  NativePanel = { "NativeRoot, RootPaneContainer", "NativeRoot is the tree core's Container for panels" },
  PropertyChangeSupport = { "ReferenceListener", "it drops the listeners that die" },
}

-- What the module binds.
local function is_class(v)
  return type(v) == "table" and getmetatable(v) ~= nil and getmetatable(v)[".instance"] ~= nil
end
local bound = { class = {}, method = {}, ["function"] = {}, variable = {}, constant = {} }
for name, value in pairs(ui) do
  if is_class(value) then
    bound.class[name] = true
    for method in pairs(getmetatable(value)[".instance"][".fn"]) do
      bound.method[name .. ":" .. method] = true
    end
  elseif type(value) == "function" then
    bound["function"][name] = true
  elseif type(value) == "number" then
    bound.constant[name] = true
  end
end
for name in pairs(getmetatable(ui)[".get"]) do
  bound.variable[name] = true
end

-- What the catalogue names.
local catalogued = { class = {}, method = {}, ["function"] = {}, variable = {}, constant = {} }
for _, c in ipairs(classes) do
  catalogued.class[c[1]] = true
  for _, method in ipairs(c.methods or {}) do catalogued.method[c[1] .. ":" .. method] = true end
end
for _, name in ipairs(statics) do catalogued["function"][name] = true end
for _, name in ipairs(casts) do catalogued["function"][name] = true end
for _, name in ipairs(arrays) do catalogued.variable[name] = true end
for _, name in ipairs(values) do catalogued.variable[name] = true end
for name in pairs(constants) do catalogued.constant[name] = true end

-- A method of a pending class is pending with it.
local function pending_branch(kind, name)
  if pending[kind][name] then return pending[kind][name] end
  if kind == "method" then return pending.class[name:match("^[^:]+")] end
end

local function is_extra(kind, name)
  if extras[kind][name] then return true end
  if kind == "method" then return extras.class[name:match("^[^:]+")] ~= nil end
  return false
end

local problems = {}
local function problem(text) problems[#problems + 1] = text end
for _, kind in ipairs({ "class", "method", "function", "variable", "constant" }) do
  local have, own = 0, 0
  for name in pairs(catalogued[kind]) do
    if bound[kind][name] then
      have = have + 1
      if pending[kind][name] then
        problem("stale: pending " .. kind .. " " .. name .. " (" .. pending[kind][name] .. ") is bound")
      elseif withheld[kind][name] then
        problem("stale: withheld " .. kind .. " " .. name .. " is bound")
      end
    elseif not pending_branch(kind, name) and not withheld[kind][name] then
      problem("missing " .. kind .. " " .. name)
    end
  end
  for name in pairs(bound[kind]) do
    if not catalogued[kind][name] then
      own = own + 1
      if not is_extra(kind, name) then problem("extra " .. kind .. " " .. name) end
    end
  end
  for name in pairs(extras[kind]) do
    if not bound[kind][name] then problem("stale: extra " .. kind .. " " .. name .. " is not bound") end
    if catalogued[kind][name] then problem("stale: extra " .. kind .. " " .. name .. " is catalogued") end
  end
  for name in pairs(pending[kind]) do
    if not catalogued[kind][name] then problem("stale: pending " .. kind .. " " .. name .. " is not catalogued") end
  end
  for name in pairs(withheld[kind]) do
    if not catalogued[kind][name] then problem("stale: withheld " .. kind .. " " .. name .. " is not catalogued") end
  end
end

-- Each bound class: constructor, static methods in its table and the module, fields, values,
-- operators.
local shared_eq = getmetatable(ui.Object()).__eq
for _, c in ipairs(classes) do
  local name = c[1]
  local class = ui[name]
  if is_class(class) then
    local callable = getmetatable(class).__call ~= nil
    if callable ~= c[2] then
      problem((c[2] and "missing constructor of " or "extra constructor of ") .. name)
    end
    for _, static in ipairs(c.statics or {}) do
      local flat = name .. "_" .. static
      local excused = pending_branch("function", flat) or withheld["function"][flat]
      if type(class[static]) ~= "function" and not excused then
        problem("missing static " .. name .. "." .. static)
      end
      if rawget(ui, name .. "_" .. static) ~= nil and ui[name .. "_" .. static] ~= class[static] then
        problem(name .. "_" .. static .. " is not " .. name .. "." .. static)
      end
    end
    local instance = getmetatable(class)[".instance"]
    for _, field in ipairs(c.fields or {}) do
      if instance[".get"][field] == nil or instance[".set"][field] == nil then
        problem("missing field " .. name .. "." .. field)
      end
    end
    local class_values = c.values == KEY_CODES and {} or c.values or {}
    if c.values == KEY_CODES then
      for key in pairs(KEY_CODES) do class_values[#class_values + 1] = key end
    end
    for _, value in ipairs(class_values) do
      if class[value] == nil or class[value] ~= ui[name .. "_" .. value] then
        problem("missing class value " .. name .. "." .. value)
      end
    end
    local found = {}
    for _, base in ipairs(instance[".bases"]) do found[#found + 1] = base[".type"] end
    local expected_bases = own_bases[name] and own_bases[name][1] or table.concat(c.bases or {}, ", ")
    if table.concat(found, ", ") ~= expected_bases then
      problem("bases of " .. name .. ": " .. table.concat(found, ", ") .. " (catalogued: " .. expected_bases .. ")")
    end
    local by_value = false
    for _, method in ipairs(c.methods or {}) do by_value = by_value or method == "__eq" end
    if by_value ~= (instance.__eq ~= shared_eq) then
      problem(name .. " compares " .. (instance.__eq ~= shared_eq and "by value" or "by address"))
    end
  end
end

-- Values of what is bound.
for name, value in pairs(constants) do
  if bound.constant[name] and ui[name] ~= value then
    problem("constant " .. name .. ": expected " .. value .. ", got " .. tostring(ui[name]))
  end
end
for key, value in pairs(KEY_CODES) do
  if ui["KeyEvent_" .. key] ~= value then problem("KeyEvent_" .. key .. " is not " .. value) end
end

-- Figures: bound of the catalogued, and our own besides, by category.
local is_array = {}
for _, name in ipairs(arrays) do is_array[name] = true end
local categories = {
  { "classes", "class" },
  { "methods", "method" },
  { "static functions", "function", function(name) return not name:find("^castTo") end },
  { "casts", "function", function(name) return name:find("^castTo") ~= nil end },
  { "arrays", "variable", function(name, value) return is_array[name] or type(value) == "userdata" end },
  { "read-only values", "variable", function(name, value) return not is_array[name] and type(value) ~= "userdata" end },
  { "constants", "constant" },
}
local figures = {}
for _, category in ipairs(categories) do
  local label, kind, belongs = category[1], category[2], category[3] or function() return true end
  local have, total, own = 0, 0, 0
  for name in pairs(catalogued[kind]) do
    if belongs(name, kind == "variable" and ui[name] or nil) then
      total = total + 1
      if bound[kind][name] then have = have + 1 end
    end
  end
  for name in pairs(bound[kind]) do
    if not catalogued[kind][name] and belongs(name, kind == "variable" and ui[name] or nil) then own = own + 1 end
  end
  figures[#figures + 1] = label .. " " .. have .. "/" .. total .. (own > 0 and " (+" .. own .. " own)" or "")
end
print("ui census: " .. table.concat(figures, ", "))
if #problems > 0 then
  table.sort(problems)
  error(#problems .. " differences:\n  " .. table.concat(problems, "\n  "), 0)
end
