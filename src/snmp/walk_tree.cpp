#include "snmp/walk_tree.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string_view>

namespace {

bool has_value(const MibObject* object)
{
    return object && (object->kind == MibKind::scalar || object->kind == MibKind::column);
}

// One OID of the walk's objects or a prefix of one.
struct Node {
    std::map<std::uint32_t, std::size_t> children;  // by the next arc
    std::vector<std::size_t> objects;               // the walked objects of exactly this OID
    const MibObject* exact = nullptr;               // the MIB object of exactly this OID
    const MibObject* named = nullptr;               // the one object_at gives for this OID
    std::size_t depth = 0;                          // arcs
};

class TreeBuilder {
public:
    TreeBuilder(const std::vector<WalkObject>& objects, const MibDatabase* names) : objects_(objects), names_(names)
    {
        nodes_.emplace_back();
    }

    std::vector<WalkTreeRow> build(std::size_t open_rows)
    {
        std::vector<std::size_t> loose;  // objects of no numeric OID (no agent answers one)
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            const std::optional<OidArcs> arcs = parse_numeric_oid(objects_[i].answer.oid);
            if (arcs && !arcs->empty()) nodes_[node_of(*arcs)].objects.push_back(i);
            else loose.push_back(i);
        }
        OidArcs prefix;
        add_rows(0, prefix, WalkTreeRow::none, 0, {});
        for (const std::size_t i : loose) {
            WalkTreeRow row;
            row.object = i;
            row.oid = objects_[i].answer.oid;
            row.label = objects_[i].name.empty() ? row.oid : objects_[i].name;
            rows_.push_back(std::move(row));
        }
        open_first_rows(open_rows);
        return std::move(rows_);
    }

private:
    std::size_t node_of(const OidArcs& arcs)
    {
        std::size_t at = 0;
        for (std::size_t d = 0; d < arcs.size(); ++d) {
            const auto [place, added] = nodes_[at].children.try_emplace(arcs[d], nodes_.size());
            const std::size_t next = place->second;  // before nodes_ grows
            if (added) {
                Node node;
                node.depth = d + 1;
                if (names_)
                    if (const auto found = names_->by_oid.find(OidArcs(arcs.begin(), arcs.begin() + d + 1));
                        found != names_->by_oid.end())
                        node.exact = &names_->objects[found->second];
                // As object_at: the deepest scalar or column, else the deepest object of any kind.
                const MibObject* above = nodes_[at].named;
                node.named = node.exact && (has_value(node.exact) || !has_value(above)) ? node.exact : above;
                nodes_.push_back(std::move(node));
            }
            at = next;
        }
        return at;
    }

    bool is_group(const Node& node) const
    {
        if (node.depth == 0) return false;
        // Inside a column's (or scalar's) instances: the index arcs make no groups.
        if (has_value(node.named) && node.depth > node.named->oid.size()) return false;
        if (node.exact && (node.exact->kind == MibKind::table || node.exact->kind == MibKind::row)) return true;
        return node.children.size() + node.objects.size() >= 2;
    }

    // The name of the OID `arcs` (that `named` covers, if anything) below a group of `group_depth` arcs
    // whose rows' module is `module`; the module the rows below it then have.
    static std::pair<std::string, std::string_view> label(const OidArcs& arcs, const MibObject* named,
                                                          std::size_t group_depth, std::string_view module)
    {
        std::string text;
        std::size_t from = group_depth;
        if (named && named->oid.size() > group_depth) {
            if (named->module != module) text = named->module + "::";
            text += named->name;
            from = named->oid.size();
            module = named->module;
        } else if (group_depth == 0 && !arcs.empty()) {
            text = std::to_string(arcs[0]);
            from = 1;
        }
        for (std::size_t i = from; i < arcs.size(); ++i) text += '.' + std::to_string(arcs[i]);
        return {std::move(text), module};
    }

    // The rows of node `at` (its OID `prefix`) and below, under the row `parent` of `group_depth` arcs.
    void add_rows(std::size_t at, OidArcs& prefix, std::size_t parent, std::size_t group_depth,
                  std::string_view module)
    {
        const Node& node = nodes_[at];
        if (is_group(node)) {
            WalkTreeRow row;
            row.parent = parent;
            row.oid = numeric_oid_text(prefix);
            row.known = node.exact;
            auto [text, below] = label(prefix, node.named, group_depth, module);
            row.label = std::move(text);
            module = below;
            parent = rows_.size();
            group_depth = node.depth;
            rows_.push_back(std::move(row));
        }
        for (const std::size_t i : node.objects) {
            WalkTreeRow row;
            row.parent = parent;
            row.object = i;
            row.oid = objects_[i].answer.oid;
            row.known = node.named;
            // An object of exactly its group's OID (one whose OID other objects continue) by its whole name.
            if (node.depth == group_depth) row.label = objects_[i].name.empty() ? row.oid : objects_[i].name;
            else row.label = label(prefix, node.named, group_depth, module).first;
            rows_.push_back(std::move(row));
        }
        for (const auto& [arc, child] : node.children) {
            prefix.push_back(arc);
            add_rows(child, prefix, parent, group_depth, module);
            prefix.pop_back();
        }
    }

    // Opens the top groups, then the groups below open ones level by level while the rows shown stay
    // within `open_rows`.
    void open_first_rows(std::size_t open_rows)
    {
        std::vector<std::size_t> first_child(rows_.size() + 1, 0);  // the rows of each group, by parent
        std::size_t shown = 0;
        for (const WalkTreeRow& row : rows_)
            if (row.parent == WalkTreeRow::none) ++shown;
            else ++first_child[row.parent + 1];
        for (std::size_t i = 1; i < first_child.size(); ++i) first_child[i] += first_child[i - 1];
        std::vector<std::size_t> child_rows(first_child.back());
        std::vector<std::size_t> filled(first_child.begin(), first_child.end() - 1);
        std::deque<std::size_t> groups;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const WalkTreeRow& row = rows_[i];
            if (row.parent != WalkTreeRow::none) child_rows[filled[row.parent]++] = i;
            else if (row.object == WalkTreeRow::none) groups.push_back(i);
        }
        const auto count = [&](std::size_t group) { return first_child[group + 1] - first_child[group]; };
        while (!groups.empty()) {
            const std::size_t group = groups.front();
            groups.pop_front();
            if (rows_[group].parent != WalkTreeRow::none && shown + count(group) > open_rows) continue;
            rows_[group].expanded = true;
            shown += count(group);
            for (std::size_t c = first_child[group]; c < first_child[group + 1]; ++c)
                if (rows_[child_rows[c]].object == WalkTreeRow::none) groups.push_back(child_rows[c]);
        }
    }

    const std::vector<WalkObject>& objects_;
    const MibDatabase* names_;
    std::vector<Node> nodes_;
    std::vector<WalkTreeRow> rows_;
};

}  // namespace

std::vector<WalkTreeRow> walk_tree(const std::vector<WalkObject>& objects, const MibDatabase* names,
                                   std::size_t open_rows)
{
    return TreeBuilder(objects, names).build(open_rows);
}
