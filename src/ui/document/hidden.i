/* Members that scripts must not reach, beyond those in ui.i: each could tear down or corrupt
   an object that something else still uses. Included by ui.i before the headers. */

/* The document goes with its view or its wrapper; a script that could delete it would pull it
   from under the panel and its own running script. */
%ignore ui::Document::destroyWhenIdle;
/* The panel's timers drive its repaint manager: the display tick belongs to the display-link
   thread, the update tick and the pause to the panel, and the observer is not retained. */
%ignore ui::RepaintManager::repaint;
%ignore ui::RepaintManager::update;
%ignore ui::RepaintManager::setPaused;
%ignore ui::RepaintManager::setObserver;
/* A panel's peer record names its native view: scripts read it, never repoint it. */
%immutable ui::NativePeer::view;
%immutable ui::NativePeer::type;
/* The look-and-feel is process-wide: one editor's script would restyle every instance's editor. */
%ignore ui::LookAndFeelRegistry::setLookAndFeel;
/* Bases that scripts do not construct: a bare container or look does nothing of its own. */
%ignore ui::Container::Container;
%ignore ui::ComponentUi::ComponentUi;
