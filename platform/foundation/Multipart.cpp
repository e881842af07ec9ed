/*
 * Builds a multipart/form-data body in memory. Each added field or file is appended to m_parts
 * behind a line with the boundary, which is fixed at construction. contentType() and body() must
 * come from the same object, because the receiver splits the body by the boundary named in the
 * header.
 */
#include "platform/foundation/Multipart.h"

#include <random>

namespace Fnd {

namespace {

    // Quotes and line breaks cannot appear inside a quoted parameter of a part's header.
    std::string multipartQuoted(const std::string& text)
    {
        std::string out;
        for (char c : text) {
            if (c == '"')
                out += "%22";
            else if (c == '\r')
                out += "%0D";
            else if (c == '\n')
                out += "%0A";
            else
                out += c;
        }
        return out;
    }

    std::string multipartRandomBoundary()
    {
        static constexpr char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::random_device device;
        // The range includes both ends and sizeof counts the terminating null: 63 - 2 = 61, the
        // index of the last of 62 characters.
        std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof alphabet) - 2);
        std::string boundary = "----zentho-";
        for (int i = 0; i < 24; ++i)
            boundary += alphabet[pick(device)];
        return boundary;
    }

}

Multipart::Multipart()
    : m_boundary(multipartRandomBoundary())
{
}

Multipart::Multipart(std::string boundary)
    : m_boundary(std::move(boundary))
{
}

void Multipart::addField(const std::string& name, const std::string& value)
{
    m_parts += "--" + m_boundary + "\r\n";
    m_parts += "Content-Disposition: form-data; name=\"" + multipartQuoted(name) + "\"\r\n\r\n";
    m_parts += value;
    m_parts += "\r\n";
}

void Multipart::addFile(
    const std::string& name, const std::string& fileName, const std::string& contentType, const std::string& data)
{
    m_parts += "--" + m_boundary + "\r\n";
    m_parts += "Content-Disposition: form-data; name=\"" + multipartQuoted(name) + "\"; filename=\""
        + multipartQuoted(fileName) + "\"\r\n";
    // An empty type falls back to the general one for plain bytes; the blank line after it ends
    // the part's headers.
    m_parts += "Content-Type: " + (contentType.empty() ? std::string("application/octet-stream") : contentType)
        + "\r\n\r\n";
    m_parts += data;
    m_parts += "\r\n";
}

std::string Multipart::contentType() const { return "multipart/form-data; boundary=" + m_boundary; }

// The closing boundary is added to the returned copy only, so parts can still be added after a
// call. With no parts, the closing line is the whole body.
std::string Multipart::body() const { return m_parts + "--" + m_boundary + "--\r\n"; }

}
