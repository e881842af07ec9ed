#pragma once

// What the opener of the write-a-comment screen is told: the server accepted the comment.
class CommentWriterDelegate {
public:
    virtual ~CommentWriterDelegate() = default;
    virtual void publishSuccess() { }
};
