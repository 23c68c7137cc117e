/*
 * Walks an agent's objects below a root OID and turns the result into a closing message,
 * tab-separated lines or JSON. walk_agent asks for what follows the last object taken, one GETNEXT
 * at a time for SNMPv1 and GETBULK otherwise, and hands the answers to a Walker. The Walker keeps
 * the position and the result, and decides whether another request follows. Objects taken before a
 * time-out, an error or a cancel stay in the result, next to the reason for the end.
 */
#include "snmp/snmp_walk.h"

#include <algorithm>

#include "common/json_text.h"
#include "lang/messages.h"

namespace {

bool in_subtree(const OidArcs& root, const OidArcs& oid)
{
    return oid.size() > root.size() && std::equal(root.begin(), root.end(), oid.begin());
}

// What one request's answers do to the walk: objects taken, and the end when they end it.
class Walker {
public:
    // `last_` is copied from `root_`, not from the moved-from parameter, and relies on `root_`
    // being declared before it. Starting there makes the first request ask for what follows the
    // root.
    Walker(const WalkOptions& options, const MibDatabase* names, OidArcs root)
        : options_(options), names_(names), root_(std::move(root)), last_(root_)
    {
    }

    // Takes the answers to a request for the object after `last_`; true while the walk goes on.
    bool take(const std::vector<SnmpAnswer>& answers)
    {
        for (const SnmpAnswer& answer : answers) {
            if (!take_one(answer)) return false;
            // Tested after each object, so a GETBULK answer with more bindings than wanted is cut
            // at the limit.
            if (result_.objects.size() >= options_.max_objects) return stop(WalkEnd::limit);
        }
        return true;
    }

    const OidArcs& last() const { return last_; }
    WalkResult& result() { return result_; }
    // Returns false so that a caller can record the end and leave the walk in one statement.
    bool stop(WalkEnd end, std::string detail = {})
    {
        result_.end = end;
        result_.detail = std::move(detail);
        return false;
    }

private:
    bool take_one(const SnmpAnswer& answer)
    {
        switch (answer.kind) {
        case SnmpAnswerKind::value: break;
        // SNMPv1 says noSuchName where the view ends; v2c marks the binding.
        case SnmpAnswerKind::no_such_object:
        case SnmpAnswerKind::no_such_instance:
        case SnmpAnswerKind::end_of_mib_view: return stop(WalkEnd::done);
        case SnmpAnswerKind::error_status: return stop(WalkEnd::refused, answer.error);
        case SnmpAnswerKind::timeout: return stop(WalkEnd::timeout);
        case SnmpAnswerKind::undecodable: return stop(WalkEnd::undecodable);
        case SnmpAnswerKind::failed: return stop(WalkEnd::failed, answer.error);
        }
        const std::optional<OidArcs> oid = parse_numeric_oid(answer.oid);
        // Leaving the subtree is the normal end, as the agent goes on with whatever object comes
        // next. This test precedes the order test, so an answer that names the root itself ends as
        // `done`, not as `not_increasing`.
        if (!oid || !in_subtree(root_, *oid)) return stop(WalkEnd::done);
        // An agent that answers the same or an earlier object would keep the walk going for ever.
        if (*oid <= last_) {
            result_.asked = numeric_oid_text(last_);
            return stop(WalkEnd::not_increasing, answer.oid);
        }
        // Moves on before the next binding is looked at, so the order is checked within one
        // GETBULK answer as well as between requests.
        last_ = *oid;
        WalkObject object{answer, {}};
        if (names_) object.name = oid_name(*names_, *oid).value_or("");
        result_.objects.push_back(std::move(object));
        return true;
    }

    // Held by reference: the options must outlive the walker.
    const WalkOptions& options_;
    const MibDatabase* names_;
    OidArcs root_;
    OidArcs last_;
    WalkResult result_;
};

}  // namespace

WalkResult walk_agent(const WalkOptions& options, const MibDatabase* names,
                      const std::function<void(std::size_t)>& progress, const std::atomic<bool>* cancel)
{
    const std::optional<OidArcs> root = parse_numeric_oid(options.root);
    if (!root || root->size() < 2) {
        WalkResult result;
        result.end = WalkEnd::failed;
        result.detail = "not a numeric OID: " + options.root;
        return result;
    }
    Walker walker(options, names, *root);
    // Without this early end a limit of 0 would still send a request and take an object before the
    // limit is tested.
    if (options.max_objects == 0) {
        walker.stop(WalkEnd::limit);
        return std::move(walker.result());
    }
    for (;;) {
        // Looked at between requests, so a cancel takes effect once the request in flight has
        // ended.
        if (cancel && cancel->load()) {
            walker.stop(WalkEnd::cancelled);
            break;
        }
        const std::string from = numeric_oid_text(walker.last());
        // At least 1 here, since reaching the limit has already ended the loop. With a limit of
        // 100, 95 objects taken and 10 repetitions set, the next GETBULK asks for 5. Raising the
        // repetitions to 1 before the conversion keeps a negative setting from becoming a huge
        // unsigned number.
        const std::size_t left = options.max_objects - walker.result().objects.size();
        const bool going = options.target.version == 1
                               ? walker.take({snmp_request(options.target, from, true)})
                               : walker.take(snmp_bulk_request(
                                     options.target, from,
                                     static_cast<int>(std::min<std::size_t>(left, std::max(options.bulk_repetitions, 1)))));
        // Called before the loop is left, so the last report holds the final count.
        if (progress) progress(walker.result().objects.size());
        if (!going) break;
    }
    return std::move(walker.result());
}

std::string walk_end_text(const WalkResult& result, const WalkOptions& options, const Language& lang)
{
    const auto say = [&lang](int message, std::vector<std::string> parts) {
        return fill_placeholders(lang.text(message), parts);
    };
    const std::string count = std::to_string(result.objects.size());
    switch (result.end) {
    case WalkEnd::done: return say(msg::walk_done, {count});
    case WalkEnd::limit: return say(msg::walk_limit, {std::to_string(options.max_objects)});
    case WalkEnd::cancelled: return say(msg::walk_cancelled, {count});
    case WalkEnd::timeout: return say(msg::walk_timeout, {std::to_string(options.target.timeout_ms)});
    case WalkEnd::not_increasing: return say(msg::walk_not_increasing, {result.detail, result.asked});
    case WalkEnd::refused: return say(msg::walk_refused, {result.detail});
    case WalkEnd::undecodable: return lang.text(msg::snmp_test_undecodable);
    case WalkEnd::failed: return say(msg::walk_failed, {result.detail});
    }
    return {};
}

std::string walk_objects_text(const WalkResult& result)
{
    std::string out;
    for (const WalkObject& object : result.objects) {
        const SnmpAnswer& a = object.answer;
        out += a.oid + '\t' + (object.name.empty() ? "-" : object.name) + '\t' + a.type_name + '\t' + a.value + '\n';
    }
    return out;
}

namespace {

// The value as JSON: integers as numbers, a printable string as the string (its text already is one),
// anything else as its text.
std::string json_value(const SnmpAnswer& a)
{
    // An empty number would leave nothing after the "value" key, so it falls through and is
    // written as a quoted string.
    if (a.is_number && !a.value.empty()) return a.value;
    // The opening quote tells printable text from hex bytes such as 0A FF, which still need
    // quoting.
    if (a.is_string && a.value.starts_with('"')) return a.value;
    return json_quote(a.value);
}

}  // namespace

std::string walk_objects_json(const WalkResult& result)
{
    std::string out = "[";
    for (std::size_t i = 0; i < result.objects.size(); ++i) {
        const WalkObject& object = result.objects[i];
        const SnmpAnswer& a = object.answer;
        // The separator goes before each object but the first, which leaves no trailing comma.
        out += i ? ",\n " : "\n ";
        out += "{\"oid\": " + json_quote(a.oid) + ", \"name\": " + (object.name.empty() ? "null" : json_quote(object.name)) +
               ", \"type\": " + json_quote(a.type_name) + ", \"value\": " + json_value(a) + "}";
    }
    out += result.objects.empty() ? "]\n" : "\n]\n";
    return out;
}
