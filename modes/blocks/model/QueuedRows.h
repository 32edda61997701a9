#pragma once
// QueuedRows: what the model asks of the rows queued to rise next, which the board view holds. The view
// installs itself for the run (Nimbo::Seam<QueuedRows>::Install) while it lives; without one no row is
// queued. Main thread only.
namespace BreakMode::Models {

class QueuedRows {
public:
    virtual ~QueuedRows() = default;
    // Whether the queued rows hold at least `count` blocks whose Special is `specialType`.
    virtual bool ReadyGroupHaveBlockSpecialType(int /*specialType*/, int /*count*/) const { return false; }
};

}  // namespace BreakMode::Models
