/*
 * Implements the parts of the tagged value that are kept out of line: building texts, managing the
 * string and callable payloads, converting, printing and comparing. The kind tag says which union
 * member is alive, so each switch on it also decides which member may be touched. The header's
 * inline paths deal with scalars and objects and come here for the other shared kinds.
 */
#include "runtime/Dynamic.h"

#include <cmath>

#include "runtime/Function.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

namespace rt {

Dynamic::Dynamic(const char* s) {
    // A null pointer leaves the default Null kind, which is distinct from an empty text.
    if (s) {
        kind_ = Kind::String;
        new (&s_) std::shared_ptr<const std::string>(std::make_shared<const std::string>(s));
    }
}

Dynamic::Dynamic(std::string_view s) : kind_(Kind::String) {
    new (&s_) std::shared_ptr<const std::string>(std::make_shared<const std::string>(s));
}

Dynamic::Dynamic(const std::string& s) : kind_(Kind::String) {
    new (&s_) std::shared_ptr<const std::string>(std::make_shared<const std::string>(s));
}

Dynamic::Dynamic(std::string&& s) : kind_(Kind::String) {
    new (&s_) std::shared_ptr<const std::string>(std::make_shared<const std::string>(std::move(s)));
}

// Expects kind_ to be already set to o's kind and the union to hold no live pointer: placement new
// would overwrite one without releasing it.
void Dynamic::copyShared(const Dynamic& o) noexcept {
    switch (kind_) {
        case Kind::String:
            new (&s_) std::shared_ptr<const std::string>(o.s_);
            break;
        case Kind::Function:
            new (&fn_) std::shared_ptr<Callable>(o.fn_);
            break;
        default:
            break;
    }
}

void Dynamic::moveShared(Dynamic&& o) noexcept {
    switch (kind_) {
        case Kind::String:
            new (&s_) std::shared_ptr<const std::string>(std::move(o.s_));
            break;
        case Kind::Function:
            new (&fn_) std::shared_ptr<Callable>(std::move(o.fn_));
            break;
        default:
            break;
    }
    // A moved-from shared_ptr is still a live object, so it is destroyed while o's tag still names
    // it. Only then does o become Null, which makes its own destructor skip the union.
    o.destroyShared();
    o.kind_ = Kind::Null;
    o.u64_ = 0;
}

void Dynamic::destroyShared() noexcept {
    switch (kind_) {
        case Kind::String:
            s_.~shared_ptr();
            break;
        case Kind::Function:
            fn_.~shared_ptr();
            break;
        default:
            break;
    }
    // kind_ stays as it was, so a caller whose value lives on must set it afterwards, as reset()
    // and moveShared() do.
    u64_ = 0;
}

const std::shared_ptr<Callable>& Dynamic::callable() const noexcept {
    // The result is a reference, so the empty case needs an object that outlives the call.
    static const std::shared_ptr<Callable> none;
    return kind_ == Kind::Function ? fn_ : none;
}

bool Dynamic::toBool() const noexcept {
    switch (kind_) {
        case Kind::Bool:
            return b_;
        case Kind::Int:
            return i_ != 0;
        case Kind::Float:
            return f_ != 0 && !std::isnan(f_);
        default:
            return false;
    }
}

Int Dynamic::toInt() const noexcept {
    switch (kind_) {
        case Kind::Bool:
            return b_ ? 1 : 0;
        case Kind::Int:
            return i_;
        case Kind::Float:
            // Qualified because the member toInt() hides the free function of the same name.
            return rt::toInt(f_);
        default:
            return 0;
    }
}

Float Dynamic::toFloat() const noexcept {
    switch (kind_) {
        case Kind::Bool:
            return b_ ? 1.0 : 0.0;
        case Kind::Int:
            return i_;
        case Kind::Float:
            return f_;
        default:
            return 0.0;
    }
}

std::string Dynamic::toString() const {
    switch (kind_) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return b_ ? "true" : "false";
        case Kind::Int:
            return intToString(i_);
        case Kind::Float:
            return floatToString(f_);
        case Kind::String:
            return *s_;
        case Kind::Object:
            return o_->toString();
        case Kind::Function:
            return "<function>";
    }
    return "null";
}

bool Dynamic::equalsSlow(const Dynamic& a, const Dynamic& b) noexcept {
    using K = Dynamic::Kind;
    // Numbers come before the kind check because equal values can differ in kind: 300 given as an
    // Int stays Int, while 300.0 is above 255 and stays Float, yet the two are equal.
    if (a.isNumber() && b.isNumber()) return a.toFloat() == b.toFloat();
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case K::Null:
            return true;
        case K::Bool:
            return a.b_ == b.b_;
        case K::String:
            // Copies share one text, so the pointer test often saves comparing characters.
            return a.s_ == b.s_ || *a.s_ == *b.s_;
        case K::Object:
            return a.o_ == b.o_;
        case K::Function:
            return a.fn_ == b.fn_ || a.fn_->equals(*b.fn_);
        default:
            return false;
    }
}

int compare(const Dynamic& a, const Dynamic& b) {
    if (a.isNumber() && b.isNumber()) {
        // Two Ints are compared without going through Float; a mixed pair is widened, so Int 300
        // against Float 300.5 gives -1.
        if (a.isInt() && b.isInt()) return a.toInt() < b.toInt() ? -1 : (a.toInt() > b.toInt() ? 1 : 0);
        Float x = a.toFloat(), y = b.toFloat();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A null goes in as a null pointer here, not as the word "null". Against another kind it does
    // become that word: null and Int 5 are ordered as "null" and "5".
    if ((a.isString() || a.isNull()) && (b.isString() || b.isNull()))
        return text::compare(a.stringPtr(), b.stringPtr());
    return text::compare(a.toString(), b.toString());
}

}  // namespace rt
