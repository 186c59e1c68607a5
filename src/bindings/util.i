/* Script module util: the foundation library. */
%module util

%include "runtime.i"

%{
#include "bindings/state.h"
#include "util/AutoClose.h"
#include "util/AutoRef.h"
#include "util/Base64.h"
#include "util/CString.h"
#include "util/FileBase.h"
#include "util/FileReader.h"
#include "util/FileWriter.h"
#include "util/Guid.h"
#include "util/IffReader.h"
#include "util/IndexMap.h"
#include "util/Log.h"
#include "util/PropertyList.h"
#include "util/PropertyReader.h"
#include "util/RefCount.h"
#include "util/ReferenceListener.h"
#include "util/Stopwatch.h"
#include "util/System.h"
#include "util/Tokenizer.h"
#include "util/WeakRef.h"
#include "util/encoding.h"
#include "util/path.h"
#include "util/services.h"
#include "util/text.h"
%}

%include <stdint.i>

/* What scripts do not reach. */
%ignore util::Log::setSink;
%ignore util::Log::getFile;
%ignore util::Log::getLevelText;
%ignore util::Log::Sink;
%ignore util::FileBase::FileBase;
%ignore util::open_regular_file;
%ignore util::is_special_file;
%ignore util::FileBase::getEndianness;
%ignore util::FileBase::getFile;
%ignore util::FileReader::readFieldArray;
%ignore util::FileWriter::writeFieldArray;
%ignore util::IndexMap::getCapacity;
%ignore util::IndexMap::getReservedCount;
%ignore util::Tokenizer::isSkipEmpty;
%ignore util::Tokenizer::isDelimiterString;
%ignore util::Guid::data1;
%ignore util::Guid::data2;
%ignore util::Guid::data3;
%ignore util::Guid::data4;
%ignore util::AutoClose::getFile;
%ignore util::MAX_FILE_SIZE;
%ignore util::URL_CONNECT_TIMEOUT_SECONDS;
%ignore util::URL_TOTAL_TIMEOUT_SECONDS;
%ignore util::MAX_URL_CONTENTS;
%ignore util::hexDigitValue;
%ignore operator=;
%ignore util::retain;
%ignore util::release;
%ignore util::RefCount::incrRef(const char*);
%ignore util::RefCount::incrRef();
%ignore util::RefCount::decrRef(const char*);
%ignore util::RefCount::decrRef();

/* Operators as the metamethods "__eq" and "__lt", also callable as methods. */
%rename(__eq) operator==;
%rename(__lt) operator<;

/* The field walks, over arrays of targets and values; without arrays they read or write nothing. */
%extend util::FileReader {
    unsigned readFields(const char* format, void* const* targets, const size_t* sizes, size_t count)
    {
        if (format == nullptr || targets == nullptr || sizes == nullptr) {
            count = 0;
        }
        return $self->readFieldArray(format != nullptr ? format : "", targets, sizes, count);
    }
}
%extend util::FileWriter {
    unsigned writeFields(const char* format, const unsigned long long* values, size_t count)
    {
        if (format == nullptr || values == nullptr) {
            count = 0;
        }
        static_assert(sizeof(unsigned long long) == sizeof(uint64_t), "64-bit values");
        return $self->writeFieldArray(format != nullptr ? format : "", reinterpret_cast<const uint64_t*>(values), count);
    }
}

/* An index map holds one bit per index in the host's memory, which Lua's limit does not see. */
%typemap(check) uint32_t capacity
%{ if ($1 > bindings::MAX_INDEX_MAP_CAPACITY) {
    SWIG_Lua_pushferrstring(L, "Error in %s (arg %d), capacity above %d", "$symname", $argnum, (int)bindings::MAX_INDEX_MAP_CAPACITY);
    SWIG_fail;
  } %}

/* The setters of a property list: one name per value type, and the untyped setProperty whose
   value's Lua type picks the stored form. */
%ignore util::PropertyList::setProperty(const char*, util::real, int);
%ignore util::PropertyList::setProperty(const char*, util::real);
%ignore util::PropertyList::setProperty(const char*, const bool*, int);
%ignore util::PropertyList::setProperty(const char*, const int*, int);
%ignore util::PropertyList::setProperty(const char*, const util::real*, int);
%ignore util::PropertyList::setProperty(const char*, const char* const*, int);
%extend util::PropertyList {
    bool setBooleanProperty(const char* name, bool value, int index = 0) { return $self->setProperty(name, value, index); }
    bool setIntProperty(const char* name, int value, int index = 0) { return $self->setProperty(name, value, index); }
    bool setStringProperty(const char* name, const char* value, int index = 0) { return $self->setProperty(name, value, index); }
    bool setBooleanVectorProperty(const char* name, const bool* values, int count) { return $self->setProperty(name, values, count); }
    bool setIntVectorProperty(const char* name, const int* values, int count) { return $self->setProperty(name, values, count); }
    bool setStringVectorProperty(const char* name, const char* const* values, int count) { return $self->setProperty(name, values, count); }
}


/* Texts made for the caller. */
%newobject util::Base64::encode;
%newobject util::Base64::decode;
%newobject util::FileReader::open;
%newobject util::FileWriter::open;
%newobject util::FileReader::readString;
%newobject util::PropertyReader::parse;
%newobject util::append;
%newobject util::append_w;
%newobject util::insert;
%newobject util::insert_w;
%newobject util::replace;
%newobject util::replace_w;
%newobject util::join;
%newobject util::join_w;
%newobject util::trim;
%newobject util::trim_w;
%newobject util::strdup_w;
%newobject util::sha256;
%newobject util::url_encode;
%newobject util::get_url_contents;
/* A fetch waits at most what is left of the call's time limit; once that has passed, the next
   one stops the script instead of starting. */
%exception util::get_url_contents {
  bindings::checkTimeLimit(L);
  try {
    $action
  } catch (const std::bad_alloc&) {
    SWIG_Lua_pusherrstring(L, "not enough memory");
    SWIG_fail;
  }
}
%newobject util::get_path_part;
%newobject util::get_file_part;
%newobject util::get_temp_file_name;
%newobject util::get_user_application_data_path;
%newobject util::get_module_file_name;
%newobject util::get_font_path;

/* append consumes its first text: it gets a copy of its own. */
%typemap(in, checkfn="SWIG_lua_isnilstring", fragment="SWIG_lua_isnilstring") char* t
%{ $1 = lua_isnil(L, $input) ? nullptr : strdup(lua_tostring(L, $input)); %}
%typemap(freearg) char* t %{ bindings::notePressure(L, $argnum); %}
%typemap(freearg) wchar_t* t ""

/* The script-facing reference counting keeps each wrapper's own reference. */
%rename(retain) bindings::scriptRetain;
%rename(release) bindings::scriptRelease;
%rename(incrRef) util::RefCount::scriptIncrRef;
%rename(decrRef) util::RefCount::scriptDecrRef;
%extend util::RefCount {
    void scriptIncrRef(lua_State* L, const char* tag = nullptr) { (void)tag; bindings::scriptRetain(L, $self); }
    int32_t scriptDecrRef(lua_State* L, const char* tag = nullptr) { (void)tag; return bindings::scriptDecrement(L, $self); }
}

namespace bindings {
void scriptRetain(lua_State* L, util::RefCount* object);
void scriptRelease(lua_State* L, util::RefCount* object);
}

/* One more member of the log levels, as the other enumerations have. */
%constant int LOG_LEVEL__count = 8;

%include "util/ReferenceListener.h"
%include "util/WeakRef.h"
%include "util/RefCount.h"
%include "util/AutoRef.h"
%include "util/AutoClose.h"
%include "util/CString.h"
%include "util/Guid.h"
%include "util/IndexMap.h"
%include "util/Log.h"
%include "util/Tokenizer.h"
%include "util/Base64.h"
%include "util/System.h"
%include "util/FileBase.h"
%include "util/FileReader.h"
%include "util/FileWriter.h"
%include "util/IffReader.h"
%include "util/PropertyList.h"
%include "util/PropertyReader.h"
%include "util/Stopwatch.h"
%include "util/path.h"
%include "util/services.h"
%include "util/text.h"
%include "util/encoding.h"
