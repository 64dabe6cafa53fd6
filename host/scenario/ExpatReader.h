#pragma once

// The native runner's XML parser (expat) for the add-in's ribbon markup; the stand-in COM
// host parses the same markup with the platform's MSXML.

#include <string_view>

#include "host/standin/StandInRibbon.h"

namespace kanvelion::standin {

// The document's root element; a document that is not well-formed XML throws
// std::invalid_argument with expat's message and the line.
XmlElement readXml(std::u16string_view document);

}  // namespace kanvelion::standin
