#pragma once
// The process run in another time zone for a scope (TZ set and read again by the C library, which
// Qt and the embedded database both ask), as a computer set to that zone would run the program.
#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <ctime>

class TFusoDoProcesso
{
public:
    explicit TFusoDoProcesso(const char* zona) : m_anterior(qgetenv("TZ")), m_tinha(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zona);
        tzset();
    }
    ~TFusoDoProcesso()
    {
        if (m_tinha)
            qputenv("TZ", m_anterior);
        else
            qunsetenv("TZ");
        tzset();
    }
    TFusoDoProcesso(const TFusoDoProcesso&) = delete;
    TFusoDoProcesso& operator=(const TFusoDoProcesso&) = delete;

private:
    QByteArray m_anterior;
    bool m_tinha;
};

// The zones the clock tests run the process in: the usual ones and two whose date, at any moment,
// one or the other differs from the shop's (UTC+14 from 07:00 of São Paulo on, UTC-12 before
// 09:00), so that a date taken from the computer's zone shows at any hour.
inline const char* const kFusosDeTeste[] = {"UTC", "Asia/Tokyo", "America/Sao_Paulo", "Pacific/Kiritimati", "Etc/GMT+12"};

// Today in São Paulo (no daylight saving since 2019), found without the program's clock.
inline QDate HojeEmSaoPaulo()
{
    return QDateTime::currentDateTimeUtc().addSecs(-3 * 3600).date();
}
