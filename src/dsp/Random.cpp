/*
 * Generates repeatable pseudo-random numbers from one 32-bit seed, which each draw moves on,
 * wrapping modulo 2^32.
 */
#include "dsp/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dsp {

namespace {

constexpr uint32_t MULTIPLIER = 1103515245u;
constexpr uint32_t INCREMENT = 12345u;

uint32_t next(uint32_t seed)
{
    return seed * MULTIPLIER + INCREMENT;
}

double uniformOf(uint32_t seed)
{
    // Bits 16 to 30 give steps of 1/32768 from 0 to 32767/32768, never 1.
    return static_cast<double>((seed >> 16) & 0x7FFFu) / 32768.0;
}

} // namespace

double Random::nextUniform()
{
    m_seed = next(m_seed);
    return uniformOf(m_seed);
}

double Random::nextGaussian()
{
    double x = 0.0;
    double r = 0.0;
    // Polar method: points outside the unit circle, or at its centre where the logarithm and
    // division fail, are drawn again from the advanced seed.
    do {
        const uint32_t s1 = next(m_seed);
        const uint32_t s2 = next(s1);
        x = 2.0 * std::min(uniformOf(s1), 1.0) - 1.0;
        const double y = 2.0 * std::min(uniformOf(s2), 1.0) - 1.0;
        r = x * x + y * y;
        m_seed = s2;
    } while (r >= 1.0 || r == 0.0);
    return x * std::sqrt(-2.0 * std::log(std::max(r, std::numeric_limits<double>::min())) / r);
}

void Random::setSeed(int32_t seed)
{
    m_seed = static_cast<uint32_t>(seed);
}

int32_t Random::getSeed() const
{
    return static_cast<int32_t>(m_seed);
}

} // namespace dsp
