#pragma once

#include "engine/base/Guard.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::engine {

/// An error that already says where it is.
class LocatedError : public Error {
public:
    using Error::Error;
};

/// An element of an XML file that remembers where it was written.
struct XmlElement {
    using Attribute = std::pair<std::string, std::string>;

    std::string name;
    std::vector<Attribute> attributes;
    std::string text;
    std::vector<XmlElement> children;
    std::string place; ///< "file:line"

    /// The root element. Throws naming the file and the line.
    static XmlElement parse(std::string_view file, std::string_view xml);

    std::optional<std::string_view> find(std::string_view attribute) const;
    std::string_view require(std::string_view attribute) const;

    /// Runs `read`, and puts this element's place before the message of any error that has none yet.
    template <class F>
    decltype(auto) located(F read) const {
        try {
            return read();
        } catch (const LocatedError&) {
            throw;
        } catch (const std::exception& error) {
            throw LocatedError("{}: {}", place, error.what());
        }
    }
};

} // namespace velmora::engine
