#include "dfe/core/Estados.h"

#include "dfe/core/Enumeracoes.h"
#include "core/Utf8.h"

#include <QTime>

#include <stdexcept>

namespace zvAuxiliar {

namespace {

// Brazil has kept no daylight saving since the summer that ended in February 2019.
constexpr int kUltimoVerao = 2018;

[[noreturn]] void recusa(const char* texto)
{
    throw std::runtime_error(texto);
}

} // namespace

// The pairs are the code catalogue's; here 90 and 91 are DF and anything else is no state.
QString CodigoUFParaSigla(int codigo)
{
    if (codigo == 90 || codigo == 91)
        return QStringLiteral("DF");
    return zvConversao::CodigoUFToUF(codigo);
}

int SiglaParaCodigoUF(const QString& sigla)
{
    const int codigo = zvConversao::UFToCodigoUF(sigla);
    return codigo > 0 ? codigo : 0;
}

bool CodigoUFValido(int codigo)
{
    return codigo == 90 || codigo == 91 || !CodigoUFParaSigla(codigo).isEmpty();
}

bool SiglaUFValida(const QString& sigla)
{
    return sigla == QStringLiteral("EX") || SiglaParaCodigoUF(sigla) != 0;
}

void TTimeZoneConf::setModoDeteccao(TTimeZoneModoDeteccao modo)
{
    if (modo == m_modo)
        return;
    m_modo = modo;
    if (modo != TTimeZoneModoDeteccao::tzManual)
        m_texto.clear();
    else if (m_texto.isEmpty())
        m_texto = FusoHorarioDoSistema();
}

void TTimeZoneConf::setTimeZoneStr(const QString& texto)
{
    if (texto == m_texto)
        return;
    if (m_modo != TTimeZoneModoDeteccao::tzManual) {
        m_texto.clear();
        return;
    }
    if (texto.trimmed().isEmpty()) {
        m_texto = FusoHorarioDoSistema();
        return;
    }
    if (texto.size() != 6)
        recusa("Tamanho de TimeZone deve ser 6. Ex: -03:00");
    if (texto[0] != QLatin1Char('+') && texto[0] != QLatin1Char('-'))
        recusa("Primeiro caractere deve ser \"+,-\". Ex: -03:00");
    if (texto[3] != QLatin1Char(':'))
        recusa("Quarto caractere deve ser \":\". Ex: -03:00");
    bool ok = false;
    const int hora = texto.mid(1, 2).toInt(&ok);
    if (!ok || hora < -11 || hora > 14)
        recusa("Hora deve estar entre -11 a +14. Ex: -03:00");
    const int minuto = texto.mid(4, 2).toInt(&ok);
    if (!ok || minuto < 0 || minuto > 59)
        recusa("Minuto deve estar entre 0 a 59. Ex: -03:00");
    m_texto = texto;
}

void TTimeZoneConf::Assign(const TTimeZoneConf& outro)
{
    m_modo = outro.m_modo;
    m_texto = outro.m_texto;
}

TTimeZoneConf& TimeZoneConfGlobal()
{
    static TTimeZoneConf conf;
    return conf;
}

QString FormatarDataHoraXML(const QDateTime& dataHora)
{
    const QDateTime d = dataHora.isValid() ? dataHora : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return d.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

QString FormatarDataHoraUTC(const QDateTime& dataHora, const QString& fuso)
{
    return FormatarDataHoraXML(dataHora) + fuso;
}

QString FusoHorarioDoSistema()
{
    const int seg = QDateTime::currentDateTime().offsetFromUtc();
    const int minutos = (seg < 0 ? -seg : seg) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(seg < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

QString FusoHorarioDaUF(const QString& siglaDada, const QDateTime& dataHora)
{
    const TTimeZoneConf& conf = TimeZoneConfGlobal();
    switch (conf.ModoDeteccao()) {
    case TTimeZoneModoDeteccao::tzSistema:
        return FusoHorarioDoSistema();
    case TTimeZoneModoDeteccao::tzManual:
        return conf.TimeZoneStr();
    case TTimeZoneModoDeteccao::tzPCN:
        break;
    }
    return FusoHorarioDoEstado(siglaDada, dataHora);
}

QString FusoHorarioDoEstado(const QString& siglaDada, const QDateTime& dataHora)
{
    QString sigla = siglaDada.trimmed();
    if (sigla.isEmpty() || sigla == QStringLiteral("90") || sigla == QStringLiteral("91"))
        sigla = QStringLiteral("DF");
    const bool verao = EmHorarioDeVerao(sigla, dataHora);
    static const QStringList menosQuatro = {QStringLiteral("AM"), QStringLiteral("RR"), QStringLiteral("RO"),
                                            QStringLiteral("MT"), QStringLiteral("MS")};
    if (menosQuatro.contains(sigla))
        return verao ? QStringLiteral("-03:00") : QStringLiteral("-04:00");
    if (sigla == QStringLiteral("AC"))
        return QStringLiteral("-05:00");
    return verao ? QStringLiteral("-02:00") : QStringLiteral("-03:00");
}

int SegundosDoFuso(const QString& fuso)
{
    if (fuso.size() != 6 || (fuso[0] != QLatin1Char('-') && fuso[0] != QLatin1Char('+')) || fuso[3] != QLatin1Char(':'))
        return 0;
    const int seg = fuso.mid(1, 2).toInt() * 3600 + fuso.mid(4, 2).toInt() * 60;
    return fuso[0] == QLatin1Char('-') ? -seg : seg;
}

namespace {

// An instant as a clock at that offset shows it, without an offset of its own.
QDateTime relogioNoFuso(const QDateTime& instante, const QString& fuso)
{
    const QDateTime noFuso = instante.toOffsetFromUtc(SegundosDoFuso(fuso));
    return QDateTime(noFuso.date(), noFuso.time());
}

} // namespace

QDateTime HoraDoEstado(const QString& sigla, const QDateTime& instante)
{
    if (!instante.isValid())
        return {};
    return relogioNoFuso(instante, FusoHorarioDoEstado(sigla, instante));
}

namespace {
// An XML date-time as a clock shows it: without an offset the text is a wall-clock time already
// (the clock's, as it was written); with one, the instant goes through `noRelogio`.
template <typename F>
QDateTime relogioDoTexto(const QString& sTextoXml, F noRelogio)
{
    const QDateTime lida = QDateTime::fromString(sTextoXml.trimmed(), Qt::ISODate);
    if (!lida.isValid())
        return {};
    if (lida.timeSpec() != Qt::OffsetFromUTC && lida.timeSpec() != Qt::UTC)
        return QDateTime(lida.date(), lida.time());
    return noRelogio(lida);
}
} // namespace

QDateTime HoraDoEstado(const QString& sigla, const QString& sTextoXml)
{
    return relogioDoTexto(sTextoXml, [&](const QDateTime& i) { return HoraDoEstado(sigla, i); });
}

QString FusoFiscal(const QString& sigla, const QDateTime& instante)
{
    const TTimeZoneConf& conf = TimeZoneConfGlobal();
    if (conf.ModoDeteccao() == TTimeZoneModoDeteccao::tzManual && !conf.TimeZoneStr().isEmpty())
        return conf.TimeZoneStr();
    return FusoHorarioDoEstado(sigla, instante);
}

QDateTime HoraFiscal(const QString& sigla, const QDateTime& instante)
{
    if (!instante.isValid())
        return {};
    return relogioNoFuso(instante, FusoFiscal(sigla, instante));
}

QDateTime HoraFiscalEscrita(const QString& sigla, const QDateTime& escrita)
{
    if (!escrita.isValid())
        return {};
    if (escrita.timeSpec() == Qt::LocalTime)
        return QDateTime(escrita.date(), escrita.time());
    return HoraFiscal(sigla, escrita);
}

QDateTime HoraFiscalEscrita(const QString& sigla, const QString& sTextoXml)
{
    return relogioDoTexto(sTextoXml, [&](const QDateTime& i) { return HoraFiscal(sigla, i); });
}

bool EmHorarioDeVerao(const QString& sigla, const QDateTime& dataHora)
{
    static const QStringList comVerao = {
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("GO"), QStringLiteral("MG"),
        QStringLiteral("ES"), QStringLiteral("RJ"), QStringLiteral("SP"), QStringLiteral("PR"),
        QStringLiteral("SC"), QStringLiteral("RS"), QStringLiteral("DF")};
    if (!comVerao.contains(sigla) || !dataHora.isValid())
        return false;
    int ano = dataHora.date().year();
    if (dataHora.date().month() < 10)
        --ano;
    if (ano > kUltimoVerao)
        return false;
    const QDateTime inicio(InicioHorarioDeVerao(ano), QTime(0, 0));
    const QDateTime fim(FimHorarioDeVerao(ano + 1), QTime(0, 0));
    const QDateTime momento(dataHora.date(), dataHora.time());
    return momento >= inicio && momento <= fim;
}

QDate TerceiroDomingoDoMes(int ano, int mes)
{
    QDate d(ano, mes, 1);
    while (d.dayOfWeek() != Qt::Sunday)
        d = d.addDays(1);
    return d.addDays(14);
}

QDate InicioHorarioDeVerao(int ano)
{
    return TerceiroDomingoDoMes(ano, 10);
}

QDate FimHorarioDeVerao(int ano)
{
    const QDate domingo = TerceiroDomingoDoMes(ano, 2);
    // The end moves a week when it would fall on the Sunday of Carnival.
    return domingo == DataCarnaval(ano).addDays(-2) ? domingo.addDays(7) : domingo;
}

QDate DataCarnaval(int ano)
{
    return DataPascoa(ano).addDays(-47);
}

QDate DataPascoa(int ano)
{
    const int a = (19 * (ano % 19) + 24) % 30;
    const int b = (2 * (ano % 4) + 4 * (ano % 7) + 6 * a + 5) % 7;
    if (a + b < 10)
        return QDate(ano, 3, 22 + a + b);
    int dia = a + b - 9;
    // Gauss's two exceptions: without them 1981, 2049, 2076 ... land a week late.
    if (dia == 26)
        dia = 19;
    else if (dia == 25 && a == 28 && b == 6 && (ano % 19) > 10)
        dia = 18;
    return QDate(ano, 4, dia);
}

} // namespace zvAuxiliar
