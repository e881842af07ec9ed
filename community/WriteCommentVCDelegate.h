#pragma once

// The opener of the write-a-comment screen.
class WriteCommentVCDelegate {
public:
    virtual ~WriteCommentVCDelegate() = default;
    // The server accepted the comment.
    virtual void publishSuccess() { }
};
