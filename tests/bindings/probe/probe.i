/* A test module over small toolkit-shaped classes. */
%module probe

%include "runtime.i"

%{
#include "Probe.h"
const int probe::Button::LIMIT = 12;
%}

%import "util.i"

%rename(__lt) probe::Component::operator<;
%newobject probe::Button::create;

%include "Probe.h"
