/*
 * Converts between raw bytes and Base64 text with OpenSSL, encoding through a chain of BIOs and
 * decoding with the EVP block decoder. Both directions read the input size from *length, zero it
 * once the arguments pass the check, and set it to the output size only on success. Both feed
 * OpenSSL in steps of at most 1 MiB, because its calls take int lengths. The result is C heap
 * memory that the caller must free.
 */
#include "util/Base64.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include <openssl/bio.h>
#include <openssl/evp.h>

#include "util/Log.h"
#include "util/MallocText.h"

namespace util {

char* Base64::encode(const void* data, size_t* length)
{
    if (length == nullptr || (data == nullptr && *length > 0)) {
        return nullptr;
    }
    const size_t n = *length;
    *length = 0;
    BIO* base64 = BIO_new(BIO_f_base64());
    BIO* sink = BIO_new(BIO_s_mem());
    if (base64 == nullptr || sink == nullptr) {
        BIO_free(base64);
        BIO_free(sink);
        return nullptr;
    }
    // From here the base64 BIO heads the chain, so one BIO_free_all releases both; before the push
    // each had to be freed by itself.
    BIO_push(base64, sink);
    bool ok = true;
    const char* bytes = static_cast<const char*>(data);
    for (size_t done = 0; ok && done < n;) {
        const int step = static_cast<int>(n - done < (1u << 20) ? n - done : (1u << 20));
        const int written = BIO_write(base64, bytes + done, step);
        ok = written > 0;
        done += ok ? static_cast<size_t>(written) : 0;
    }
    // The filter holds back an incomplete group until it is flushed; without this the end of the
    // text and its padding would be missing.
    ok = ok && BIO_flush(base64) == 1;
    char* text = nullptr;
    if (ok) {
        char* encoded = nullptr;
        // The pointer refers to memory the sink still owns, so the text has to be copied before
        // the chain is freed.
        const long size = BIO_get_mem_data(sink, &encoded);
        text = size >= 0 ? static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1)) : nullptr;
        if (text != nullptr) {
            if (size > 0) {
                std::memcpy(text, encoded, static_cast<size_t>(size));
            }
            text[size] = '\0';
            *length = static_cast<size_t>(size);
        }
    }
    BIO_free_all(base64);
    return text;
}

// The filter BIO waits for a line feed before it decodes a first line, so text without one
// decodes to nothing; the block decoder takes text with or without line breaks.
char* Base64::decode(const char* text, size_t* length)
{
    if (length == nullptr || (text == nullptr && *length > 0)) {
        return nullptr;
    }
    const size_t n = *length;
    *length = 0;
    // Four characters give at most three bytes: 8 characters need 6, and 10 are allocated. The
    // zeroed spare bytes also leave a terminator after the decoded data.
    MallocText buffer(static_cast<char*>(std::calloc(n / 4 * 3 + 4, 1)));
    EVP_ENCODE_CTX* context = EVP_ENCODE_CTX_new();
    if (buffer == nullptr || context == nullptr) {
        EVP_ENCODE_CTX_free(context);
        return nullptr;
    }
    EVP_DecodeInit(context);
    size_t decoded = 0;
    bool ok = true;
    auto* out = reinterpret_cast<unsigned char*>(buffer.get());
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    for (size_t done = 0; ok && done < n;) {
        const int step = static_cast<int>(n - done < (1u << 20) ? n - done : (1u << 20));
        int produced = 0;
        // A return of 0 means that the end of the data was seen, for example after padding, so
        // only a negative value is an error.
        ok = EVP_DecodeUpdate(context, out + decoded, &produced, in + done, step) >= 0 && produced >= 0;
        decoded += ok ? static_cast<size_t>(produced) : 0;
        done += static_cast<size_t>(step);
    }
    int last = 0;
    // Fails when the input stopped inside a group of four characters.
    ok = ok && EVP_DecodeFinal(context, out + decoded, &last) == 1 && last >= 0;
    EVP_ENCODE_CTX_free(context);
    if (!ok) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "Base64::decode: the text is not Base64.";
        return nullptr;
    }
    *length = decoded + static_cast<size_t>(last);
    return buffer.release();
}

} // namespace util
