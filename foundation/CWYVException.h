#pragma once
// The utilities' exception type: a code, a message and a detail text.
#include <exception>
#include <string>

class CWYVException : public std::exception {
public:
    CWYVException(int code, const std::string& message, const std::string& detail)
        : m_code(code), m_message(message), m_detail(detail) {}

    // Throws; a code of 0 takes the platform's last error instead.
    [[noreturn]] static void Throw(int code, const std::string& message, const std::string& detail);

    int GetCode() const { return m_code; }
    const std::string& GetErrorMessage() const { return m_message; }
    const std::string& GetDetail() const { return m_detail; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    int m_code;
    std::string m_message;
    std::string m_detail;
};
