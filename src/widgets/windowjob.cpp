/*
 * Shows a DatabaseError from the job instead of passing it on; only a job that returns true
 * accepts the window.
 */
#include "widgets/windowjob.h"

#include "base/messages.h"
#include "data/databaseerror.h"

#include <QDialog>

void runWindowJob(QDialog &window, Messages &messages, const std::function<bool()> &job)
{
    bool finished = false;
    try {
        finished = job();
    } catch (const DatabaseError &error) {
        messages.error(error.text());
    }
    if (finished)
        window.accept();
}
