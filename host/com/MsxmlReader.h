#pragma once

// The stand-in COM host's XML parser for the add-in's ribbon markup: the platform's MSXML
// (Wine implements it), reached late-bound as a script would; the native runner reads the
// same markup with expat.

#include <string_view>

#include "host/standin/StandInRibbon.h"

namespace kanvelion::com {

// The document's root element; a document that is not well-formed XML throws
// std::invalid_argument with MSXML's reason.
standin::XmlElement readXml(std::u16string_view document);

}  // namespace kanvelion::com
