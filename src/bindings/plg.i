/* Script module plg: the plug-in framework's script-facing classes and enumerations. */
%module plg

%include "runtime.i"

%{
#include "plg/Category.h"
#include "plg/ChannelLayout.h"
#include "plg/Controller.h"
#include "plg/ParameterInfo.h"
#include "plg/ParameterList.h"
#include "plg/ParameterType.h"
#include "plg/PropertyInfo.h"
#include "plg/SpeakerType.h"
#include "plg/Version.h"

namespace plg {
// The enumerations' values in declaration order, for scripts.
Category CATEGORY[CATEGORY__count] = {
    CATEGORY_ANALYSIS, CATEGORY_EFFECT, CATEGORY_GENERATOR, CATEGORY_MASTERING, CATEGORY_OFFLINE,
    CATEGORY_RESTORATION, CATEGORY_ROOM_FX, CATEGORY_SHELL, CATEGORY_SPACIALIZER, CATEGORY_SURROUND_FX,
    CATEGORY_SYNTH, CATEGORY_UNKNOWN,
};
ChannelLayout CHANNEL_LAYOUT[CHANNEL_LAYOUT__count] = {
    CHANNEL_LAYOUT_MONO, CHANNEL_LAYOUT_STEREO, CHANNEL_LAYOUT_3_0_CINE, CHANNEL_LAYOUT_3_0_LCR,
    CHANNEL_LAYOUT_3_0_MUSIC, CHANNEL_LAYOUT_3_1_CINE, CHANNEL_LAYOUT_3_1_MUSIC, CHANNEL_LAYOUT_4_0_CINE,
    CHANNEL_LAYOUT_4_0_LCRS, CHANNEL_LAYOUT_4_0_MUSIC, CHANNEL_LAYOUT_4_1_CINE, CHANNEL_LAYOUT_4_1_MUSIC,
    CHANNEL_LAYOUT_5_0_A, CHANNEL_LAYOUT_5_0_B, CHANNEL_LAYOUT_5_0_C, CHANNEL_LAYOUT_5_1_A, CHANNEL_LAYOUT_5_1_B,
    CHANNEL_LAYOUT_5_1_C, CHANNEL_LAYOUT_7_1_CINE,
};
ParameterType PARAMETER_TYPE[PARAMETER_TYPE__count] = {
    PARAMETER_TYPE_BOOLEAN, PARAMETER_TYPE_GENERIC, PARAMETER_TYPE_INDEXED,
};
SpeakerType SPEAKER_TYPE[SPEAKER_TYPE__count] = {
    SPEAKER_TYPE_CENTER, SPEAKER_TYPE_LEFT, SPEAKER_TYPE_LEFT_CENTER, SPEAKER_TYPE_LOW_FREQUENCY,
    SPEAKER_TYPE_LOW_FREQUENCY_2, SPEAKER_TYPE_MONO, SPEAKER_TYPE_RIGHT, SPEAKER_TYPE_RIGHT_CENTER,
    SPEAKER_TYPE_SIDE_LEFT, SPEAKER_TYPE_SIDE_RIGHT, SPEAKER_TYPE_SURROUND_CENTER, SPEAKER_TYPE_SURROUND_LEFT,
    SPEAKER_TYPE_SURROUND_RIGHT, SPEAKER_TYPE_TOP_FRONT_CENTER, SPEAKER_TYPE_TOP_FRONT_LEFT,
    SPEAKER_TYPE_TOP_FRONT_RIGHT, SPEAKER_TYPE_TOP_REAR_LEFT, SPEAKER_TYPE_TOP_REAR_RIGHT, SPEAKER_TYPE_UNKNOWN,
};
}
%}

%include <stdint.i>

/* util's classes come from module util, opened first. */
%import "util.i"

/* Scripts pass nil or the delegate of a controller the system made. */
namespace plg { class ControllerDelegate; }

%ignore plg::Controller::DATA_DIRECTORY_SIZE;
%ignore plg::Controller::getDelegate;
%ignore plg::Controller::setParameterValue;
%ignore plg::Controller::setBooleanParameterValue;
%ignore plg::Controller::setPropertyValue(uint32_t, bool);
%ignore plg::Controller::setPropertyValue(uint32_t, double);
%ignore plg::Controller::setPropertyValue(uint32_t, int32_t);
%ignore plg::PROPERTY_RESOURCES_DIRECTORY;
%ignore plg::PROPERTY_VERSION;
%ignore plg::Version::TEXT_LENGTH;
%ignore plg::Version::text;
%ignore plg::getSpeakerArrangement;
%ignore plg::getChannelLayout;
%ignore plg::getSpeakerType;
%ignore plg::ParameterList::setParameterValue;
%extend plg::ParameterList {
    void setBooleanParameterValue(uint32_t index, bool value) { $self->setParameterValue(index, value); }
    void setDoubleParameterValue(uint32_t index, double value) { $self->setParameterValue(index, value); }
    void setIntParameterValue(uint32_t index, int32_t value) { $self->setParameterValue(index, value); }
}

%include "plg/Category.h"
%include "plg/ChannelLayout.h"
%include "plg/ParameterType.h"
%include "plg/SpeakerType.h"
%include "plg/Version.h"
%include "plg/PropertyInfo.h"
%include "plg/ParameterInfo.h"
%include "plg/ParameterList.h"
%include "plg/Controller.h"

namespace plg {
Category CATEGORY[CATEGORY__count];
ChannelLayout CHANNEL_LAYOUT[CHANNEL_LAYOUT__count];
ParameterType PARAMETER_TYPE[PARAMETER_TYPE__count];
SpeakerType SPEAKER_TYPE[SPEAKER_TYPE__count];
}
