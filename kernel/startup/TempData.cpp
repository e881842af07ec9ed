/*
 * Keeps session state in one object per Environment, which the static getters and setters look up
 * through sharedview() on every call. Setters replace the whole value, and an omitted Json
 * argument stores Missing.
 */
#include "kernel/startup/TempData.h"

#include "kernel/models/UserModel.h"
#include "platform/foundation/Environment.h"

TempData::TempData(Fnd::Environment&)
{
}

TempData& TempData::sharedview()
{
    return Fnd::Environment::current().get<TempData>();
}

std::shared_ptr<UserModel> TempData::getuserdata()
{
    // Shares ownership: changes made through the returned pointer reach the stored user too.
    return sharedview().model;
}

void TempData::setuserdata(std::shared_ptr<UserModel> user)
{
    sharedview().model = std::move(user);
}

Fnd::Json TempData::getcontrollerdata()
{
    // Reading does not empty the slot; the reader clears it with setcontrollerdata() and no
    // argument.
    return sharedview().controllerdata;
}

void TempData::setcontrollerdata(Fnd::Json data)
{
    sharedview().controllerdata = std::move(data);
}

int TempData::getInvitationData()
{
    return sharedview().invitationValue;
}

void TempData::setInvitationData(int value)
{
    sharedview().invitationValue = value;
}

Fnd::Str TempData::getAppBaseURl()
{
    return sharedview().baseURL;
}

void TempData::setAppBaseURL(Fnd::Str url)
{
    sharedview().baseURL = std::move(url);
}

void TempData::setAppBaseCentralURL(Fnd::Str word)
{
    sharedview().baseCentralURL = std::move(word);
}

Fnd::Json TempData::getFestivalData()
{
    return sharedview().festivalData;
}

void TempData::setFestivalData(Fnd::Json data)
{
    sharedview().festivalData = std::move(data);
}

void TempData::setShareTypeData(Fnd::Json data)
{
    sharedview().shareData = std::move(data);
}
