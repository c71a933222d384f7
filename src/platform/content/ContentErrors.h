#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform {

class Component;

// Collects content problems, one line each:
//     content/Weapons/tesla.json: m_Stats[1].m_BaseValue: expected a number, got "x"
// The file part is the one currently in scope (FileScope), shown relative to the content folder's parent.
class ContentErrors {
public:
    // Makes `file` the file the following lines are about, until it goes out of scope.
    class FileScope {
    public:
        FileScope(ContentErrors& errors, std::string file);
        ~FileScope();
        FileScope(const FileScope&) = delete;
        FileScope& operator=(const FileScope&) = delete;

    private:
        ContentErrors& m_Errors;
        std::string m_Previous;
    };

    // "<file>: <where>: <what>" (or "<file>: <what>" when `where` is empty).
    void Add(std::string_view where, std::string_view what);
    // A line as it stands, cut to kMaxLine characters (class rules may quote names as long as content
    // makes them). A line already collected is not repeated (a prefab instanced many times reports its
    // problems once).
    void AddLine(std::string line);

    static constexpr std::size_t kMaxLine = 500;

    // Where a component's field is, for its class rules: the node's path from its tree's root, then the
    // class and the field, as the builder names fields ("Truck/Body:SpriteRenderer.m_Size").
    static std::string Where(const Component& component, std::string_view field);

    const std::vector<std::string>& lines() const { return m_Lines; }
    // Every line offered so far, repeats included: a build during which this did not change found
    // nothing wrong, even with content reported before.
    std::size_t offered() const { return m_Offered; }
    bool empty() const { return m_Lines.empty(); }
    std::size_t size() const { return m_Lines.size(); }
    const std::string& file() const { return m_File; }
    // Every line, each ending in a newline.
    std::string Text() const;

private:
    std::string m_File;
    std::vector<std::string> m_Lines;
    std::unordered_set<std::string> m_Seen;
    std::size_t m_Offered = 0;
};

}  // namespace platform
