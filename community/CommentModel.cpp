/*
 * Turns a JSON dictionary into a comment record in two steps: makeModel works from a table that
 * pairs JSON keys with members, then modelWithDict converts the two raw user dictionaries kept in
 * private members into UserModel records.
 */
#include "community/CommentModel.h"

#include "core/models/UserModel.h"

std::span<const ModelProperty<CommentModel>> CommentModel::properties()
{
    static const ModelProperty<CommentModel> table[] = {
        { "cid", &CommentModel::cid },
        { "uid", &CommentModel::uid },
        { "touid", &CommentModel::touid },
        { "content", &CommentModel::content },
        { "pics", &CommentModel::pics },
        { "reply_list", &CommentModel::reply_list },
        { "reply_count", &CommentModel::reply_count },
        { "like_count", &CommentModel::like_count },
        { "me_like", &CommentModel::me_like },
        { "time", &CommentModel::time },
        { "community_info", &CommentModel::m_communityInfo },
        { "to_community_info", &CommentModel::m_toCommunityInfo },
    };
    return table;
}

std::shared_ptr<CommentModel> CommentModel::modelWithDict(const Fnd::Json& dict)
{
    auto model = makeModel<CommentModel>(dict);
    // Without an object under the key the user record stays null, so code that reads
    // community_info or to_community_info has to test the pointer first.
    if (model->m_communityInfo.isObject())
        model->community_info = UserModel::modelWithDict(model->m_communityInfo);
    if (model->m_toCommunityInfo.isObject())
        model->to_community_info = UserModel::modelWithDict(model->m_toCommunityInfo);
    return model;
}
