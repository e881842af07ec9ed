#pragma once

#include <string>

namespace Fnd {

// A multipart/form-data body: plain fields and files, in the order added.
class Multipart {
public:
    // A boundary of random characters that no part is expected to contain.
    Multipart();
    explicit Multipart(std::string boundary);

    void addField(const std::string& name, const std::string& value);
    void addFile(
        const std::string& name, const std::string& fileName, const std::string& contentType, const std::string& data);

    const std::string& boundary() const { return m_boundary; }
    // "multipart/form-data; boundary=..."
    std::string contentType() const;
    // The whole body, closing boundary included.
    std::string body() const;

private:
    std::string m_boundary;
    std::string m_parts;
};

}
