/*
 * Decodes bytes read from the terminal into key, focus, mouse and reply events. Feed appends each
 * read to buffer_ and asks DecodeOne again and again for one complete sequence at the front,
 * erasing the bytes it used; a result of 0 means the rest is unfinished and stays buffered.
 * Expire, called with the current time, settles what is left once EscapeWaitMs has passed since it
 * started, which is how a lone Escape press is told apart from the start of a sequence. DecodeCsi
 * parses ESC [ sequences, including the kitty keyboard protocol and the terminal's replies.
 */
#include "platform/terminal/input_decoder.h"

#include "platform/keys.h"

namespace {
constexpr size_t LongestSequence = 64;  // anything longer is garbage and dropped

// Up to four parameters of up to three colon-separated parts; absent parts
// read as -1.
struct CsiParameters {
    int value[4][3];
    int count = 0;
    // A parameter that was not sent or a part left empty reads as absent; for "1;;3", parameter 1
    // is absent.
    int At(int index, int part, int absent) const {
        if (index >= count || value[index][part] < 0) return absent;
        return value[index][part];
    }
};

// Letters fold to upper case, and any other byte gives 0, so it raises no event but is still
// consumed.
int LegacyKey(unsigned char byte) {
    if (byte >= 'a' && byte <= 'z') return byte - 'a' + 'A';
    if ((byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')) return byte;
    if (byte == ' ') return VK_SPACE;
    if (byte == '\r' || byte == '\n') return VK_RETURN;
    return 0;
}

int ArrowKey(char final) {
    switch (final) {
        case 'A': return VK_UP;
        case 'B': return VK_DOWN;
        case 'C': return VK_RIGHT;
        case 'D': return VK_LEFT;
    }
    return 0;
}

// Key codes of the kitty keyboard protocol (Unicode for text keys, private
// use for the keypad).
int KittyKey(int code) {
    if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return code;
    if (code == 13) return VK_RETURN;
    if (code == 27) return VK_ESCAPE;
    if (code == 32) return VK_SPACE;
    if (code >= 57399 && code <= 57408) return '0' + (code - 57399);  // keypad digits
    switch (code) {
        case 57414: return VK_RETURN;  // keypad Enter
        case 57417: return VK_LEFT;
        case 57418: return VK_RIGHT;
        case 57419: return VK_UP;
        case 57420: return VK_DOWN;
    }
    return 0;
}

InputEventType KittyEventType(int event) {
    if (event == 2) return InputEventType::KeyRepeat;
    if (event == 3) return InputEventType::KeyRelease;
    return InputEventType::KeyPress;
}
}  // namespace

void InputDecoder::Feed(const char* bytes, size_t count, uint32_t now, std::vector<InputEvent>& events) {
    if (count == 0) return;
    // The start time is taken only when nothing is pending, so an unfinished sequence keeps the
    // time of its first byte across reads that decode nothing.
    if (buffer_.empty()) escapeSince_ = now;
    buffer_.append(bytes, count);
    size_t used = 0;
    bool consumed = false;
    while (!buffer_.empty()) {
        used = DecodeOne(events);
        if (used == 0) break;
        buffer_.erase(0, used);
        consumed = true;
    }
    // What is left started in this read.
    if (consumed && !buffer_.empty()) escapeSince_ = now;
}

void InputDecoder::Expire(uint32_t now, std::vector<InputEvent>& events) {
    // Unsigned subtraction keeps the wait right across the clock's wrap: a start of 0xFFFFFFF0 and
    // now 0x10 give 32 ms.
    if (buffer_.empty() || uint32_t(now - escapeSince_) < EscapeWaitMs) return;
    // Nothing followed in time: a lone Escape is the key, an unfinished
    // sequence is dropped.
    if (buffer_ == "\x1b") events.push_back({InputEventType::KeyPress, VK_ESCAPE});
    buffer_.clear();
}

size_t InputDecoder::DecodeOne(std::vector<InputEvent>& events) {
    unsigned char first = buffer_[0];
    if (first != 0x1b) {
        if (int key = LegacyKey(first)) events.push_back({InputEventType::KeyPress, key, 0, 0, true});
        return 1;
    }
    // A lone ESC may be the Escape key or the first byte of a sequence, so wait for more bytes or
    // for Expire.
    if (buffer_.size() < 2) return 0;
    char second = buffer_[1];
    if (second == '[') return DecodeCsi(2, events);
    if (second == 'O') {
        if (buffer_.size() < 3) return 0;
        if (int key = ArrowKey(buffer_[2])) events.push_back({InputEventType::KeyPress, key});
        // All three bytes are consumed even when the final byte is no arrow.
        return 3;
    }
    // The first of two Escapes is a key press; consuming one byte leaves the second to start the
    // next sequence.
    if (second == 0x1b) {
        events.push_back({InputEventType::KeyPress, VK_ESCAPE});
        return 1;
    }
    // Escape before an ordinary byte is Alt with that key: the key alone.
    return 1;
}

size_t InputDecoder::DecodeCsi(size_t start, std::vector<InputEvent>& events) {
    size_t end = start;
    while (end < buffer_.size()) {
        unsigned char byte = buffer_[end];
        // Any byte outside both ranges ends the sequence early: the bytes before it are dropped
        // and that byte is decoded next.
        if (byte >= 0x40 && byte <= 0x7E) break;
        if (byte < 0x20 || byte > 0x3F) return end;  // broken sequence: drop it
        ++end;
    }
    // An unfinished sequence waits for more bytes, unless the buffer has grown past
    // LongestSequence, in which case all of it is dropped.
    if (end >= buffer_.size()) return buffer_.size() > LongestSequence ? buffer_.size() : 0;
    char final = buffer_[end];

    size_t i = start;
    char prefix = 0;
    if (i < end && (buffer_[i] == '<' || buffer_[i] == '=' || buffer_[i] == '>' || buffer_[i] == '?'))
        prefix = buffer_[i++];
    CsiParameters p;
    for (auto& v : p.value) v[0] = v[1] = v[2] = -1;
    char intermediate = 0;
    int part = 0;
    bool any = false;
    // Digits build the current part, capped at 1000000; ':' moves to the next part and ';' to the
    // next parameter. Digits beyond four parameters or three parts are ignored.
    for (; i < end; ++i) {
        char c = buffer_[i];
        if (c >= '0' && c <= '9') {
            any = true;
            if (p.count < 4 && part < 3) {
                int& v = p.value[p.count][part];
                v = (v < 0 ? 0 : v) * 10 + (c - '0');
                if (v > 1000000) v = 1000000;
            }
        } else if (c == ':') {
            ++part;
            any = true;
        } else if (c == ';') {
            if (p.count < 4) ++p.count;
            part = 0;
            any = true;
        } else if (c >= 0x20 && c <= 0x2F) {
            intermediate = c;
        }
    }
    // The last parameter has no ';' after it, so it is counted here; "ESC [ A" has none and keeps
    // a count of 0.
    if (any && p.count < 4) ++p.count;

    if (final == 'u' && prefix == '?') {
        events.push_back({InputEventType::KittyFlagsReply});
    } else if (final == 'u' && prefix == 0) {
        // Parameter 0 is the key code, and parameter 1 is modifiers plus one with the event type
        // as its second part. ESC[99;5:3u gives 'c', modifiers 4 and a release, which produces
        // nothing because only a press raises Interrupt; ESC[97u is a press of A.
        int code = p.At(0, 0, 0);
        int modifiers = p.At(1, 0, 1) - 1;
        InputEventType type = KittyEventType(p.At(1, 1, 1));
        if (code == 'c' && (modifiers & 4)) {
            if (type == InputEventType::KeyPress) events.push_back({InputEventType::Interrupt});
        } else if (int key = KittyKey(code)) {
            events.push_back({type, key});
        }
    } else if (prefix == 0 && ArrowKey(final)) {
        // Arrows can carry a kitty event type too: ESC[1;1:3A is a release of Up.
        events.push_back({KittyEventType(p.At(1, 1, 1)), ArrowKey(final)});
    } else if (prefix == 0 && p.count == 0 && (final == 'I' || final == 'O')) {
        events.push_back({final == 'I' ? InputEventType::FocusIn : InputEventType::FocusOut});
    } else if (prefix == '<' && (final == 'M' || final == 'm') && p.count >= 3) {
        // Parameters 1 and 2 are passed on as sent, and read as 1 when empty.
        events.push_back({InputEventType::MouseMove, 0, p.At(1, 0, 1), p.At(2, 0, 1)});
    } else if (prefix == '?' && intermediate == '$' && final == 'y') {
        // Parameter 0 is the mode and parameter 1 its reported state.
        events.push_back({InputEventType::ModeReply, 0, p.At(0, 0, 0), p.At(1, 0, 0)});
    } else if (prefix == '?' && final == 'c') {
        events.push_back({InputEventType::DeviceAttributes});
    }
    // Unrecognised sequences are consumed as well, through their final byte.
    return end + 1;
}
