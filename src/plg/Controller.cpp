/*
 * Gives typed access to parameters and properties held by a delegate. Parameter values travel as
 * doubles, so the boolean and integer forms convert to and from double, while properties travel as
 * raw bytes whose size must match the type read. With a null delegate, reads fail and writes are
 * dropped. The typed getters turn a failed read into the caller's default, so a caller can't tell
 * a failure from a property that equals it.
 */
#include "plg/Controller.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "plg/PropertyInfo.h"

namespace plg {

Controller::Controller(ControllerDelegate* delegate) : m_delegate(delegate), m_dataDirectory{}
{
    uint32_t size = DATA_DIRECTORY_SIZE;
    // The size goes in as the capacity of the buffer. A failed read may leave anything behind, so
    // the path is then reset to empty.
    if (!getPropertyValue(PROPERTY_RESOURCES_DIRECTORY, m_dataDirectory, &size)) {
        m_dataDirectory[0] = '\0';
    }
    // A property that fills the whole buffer may carry no terminator, so the last byte is forced
    // to zero.
    m_dataDirectory[DATA_DIRECTORY_SIZE - 1] = '\0';
}

Controller::~Controller() = default;

bool Controller::getParameterValue(uint32_t index, double& value)
{
    return m_delegate && m_delegate->getParameterValue(index, &value);
}

bool Controller::getPropertyValue(uint32_t id, void* data, uint32_t* nBytes)
{
    return m_delegate && m_delegate->getPropertyValue(id, data, nBytes);
}

Version Controller::getVersion()
{
    Version version;
    // The result is ignored because a failed read leaves the default-constructed version
    // untouched.
    readExactly(PROPERTY_VERSION, &version, sizeof version);
    return version;
}

bool Controller::readExactly(uint32_t id, void* data, uint32_t size)
{
    // Read into a buffer of our own so that a smaller property never leaves part of a value unset.
    unsigned char bytes[sizeof(Version)];
    uint32_t nBytes = size;
    // The size check keeps the request within the local buffer, which is as large as a Version. A
    // property that reports more or fewer bytes than asked for counts as a failure.
    if (size > sizeof bytes || !getPropertyValue(id, bytes, &nBytes) || nBytes != size) {
        return false;
    }
    std::memcpy(data, bytes, size);
    return true;
}

bool Controller::getParameterValueAsBoolean(uint32_t index, bool defaultValue)
{
    double value = 0.0;
    return getParameterValue(index, value) ? value != 0.0 : defaultValue;
}

double Controller::getParameterValueAsDouble(uint32_t index, double defaultValue)
{
    double value = 0.0;
    return getParameterValue(index, value) ? value : defaultValue;
}

int32_t Controller::getParameterValueAsInt(uint32_t index, int32_t defaultValue)
{
    double value = 0.0;
    if (!getParameterValue(index, value)) {
        return defaultValue;
    }
    const double rounded = std::trunc(value + 0.5);
    // Written as a negated range test so that NaN, which fails both comparisons, also gives the
    // default. Infinities and values beyond 32 bits end here too, before the cast that could not
    // represent them.
    if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max())) {
        return defaultValue;
    }
    return static_cast<int32_t>(rounded);
}

bool Controller::getPropertyValueAsBoolean(uint32_t id, bool defaultValue)
{
    unsigned char value = 0;
    // A boolean property is exactly one byte, and any non-zero byte reads as true.
    return readExactly(id, &value, sizeof value) ? value != 0 : defaultValue;
}

double Controller::getPropertyValueAsDouble(uint32_t id, double defaultValue)
{
    double value = 0.0;
    return readExactly(id, &value, sizeof value) ? value : defaultValue;
}

int32_t Controller::getPropertyValueAsInt(uint32_t id, int32_t defaultValue)
{
    int32_t value = 0;
    return readExactly(id, &value, sizeof value) ? value : defaultValue;
}

void Controller::setParameterValue(uint32_t index, bool value)
{
    setParameterValue(index, value ? 1.0 : 0.0);
}

void Controller::setParameterValue(uint32_t index, double value)
{
    if (m_delegate) {
        m_delegate->setParameterValue(index, value);
    }
}

void Controller::setParameterValue(uint32_t index, int32_t value)
{
    setParameterValue(index, static_cast<double>(value));
}

void Controller::setPropertyValue(uint32_t id, const void* data, uint32_t nBytes)
{
    if (m_delegate) {
        m_delegate->setPropertyValue(id, data, nBytes);
    }
}

void Controller::setPropertyValue(uint32_t id, bool value)
{
    // Sent as one byte, the size that getPropertyValueAsBoolean insists on.
    const unsigned char byte = value ? 1 : 0;
    setPropertyValue(id, &byte, sizeof byte);
}

void Controller::setPropertyValue(uint32_t id, double value)
{
    setPropertyValue(id, &value, sizeof value);
}

void Controller::setPropertyValue(uint32_t id, int32_t value)
{
    setPropertyValue(id, &value, sizeof value);
}

} // namespace plg
