#include "HostError.h"

#include <new>

namespace kanvelion {

HostError currentFailure() {
    try {
        throw;
    } catch (const HostError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return HostError(runtime_error::outOfMemory, runtime_error::outOfMemoryText);
    } catch (...) {
        return HostError(runtime_error::internalError, runtime_error::internalErrorText);
    }
}

}  // namespace kanvelion
