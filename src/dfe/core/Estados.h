#pragma once
// The states: IBGE codes and abbreviations, and the UTC offset that fiscal date-times carry,
// found from the system, from the state's rule or from a fixed setting.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace zvAuxiliar {

// The 27 abbreviations; 90 and 91 (national authorities) both mean DF; "EX" (abroad) has no code.
QString CodigoUFParaSigla(int codigo);
int SiglaParaCodigoUF(const QString& sigla);
bool CodigoUFValido(int codigo);
bool SiglaUFValida(const QString& sigla);

enum class TTimeZoneModoDeteccao { tzSistema, tzPCN, tzManual };

class TTimeZoneConf
{
public:
    TTimeZoneModoDeteccao ModoDeteccao() const { return m_modo; }
    void setModoDeteccao(TTimeZoneModoDeteccao modo);
    QString TimeZoneStr() const { return m_texto; }
    // In manual mode a sign, two-digit hours, ":" and two-digit minutes, or blank for the
    // system's offset; anything else raises with the reason. Outside manual mode it stays empty.
    void setTimeZoneStr(const QString& texto);
    void Assign(const TTimeZoneConf& outro);

private:
    TTimeZoneModoDeteccao m_modo = TTimeZoneModoDeteccao::tzSistema;
    QString m_texto;
};

// The one instance every date-time formatter reads (not locked: one engine call at a time).
TTimeZoneConf& TimeZoneConfGlobal();

QString FormatarDataHoraXML(const QDateTime& dataHora);
QString FormatarDataHoraUTC(const QDateTime& dataHora, const QString& fuso);
QString FusoHorarioDaUF(const QString& sigla, const QDateTime& dataHora);
// The state's UTC offset at that moment by its own rule ("-03:00"), whatever the mode set.
QString FusoHorarioDoEstado(const QString& sigla, const QDateTime& dataHora);
QString FusoHorarioDoSistema();
// An offset "-03:00" in seconds; 0 when the text is no offset.
int SegundosDoFuso(const QString& fuso);
// An instant as the state's clock shows it, without an offset of its own.
QDateTime HoraDoEstado(const QString& sigla, const QDateTime& instante);
// A fiscal date-time as written ("2026-05-22T10:15:30-03:00") as the state's clock showed it at
// that instant; one written without an offset is taken as the state's own already. Invalid when
// the text is no date-time.
QDateTime HoraDoEstado(const QString& sigla, const QString& sTextoXml);
// The one clock fiscal documents and events are dated by: the shop's state's (or the offset the
// user set by hand), whatever zone the computer runs in. A document's date, its key's year and
// month and the books' month all come from it.
QString FusoFiscal(const QString& sigla, const QDateTime& instante);
// An instant (one without an offset of its own is the computer's clock, as the database server's
// current time comes) as the fiscal clock shows it, without an offset.
QDateTime HoraFiscal(const QString& sigla, const QDateTime& instante);
// A date-time a peer wrote: one with an offset as the fiscal clock showed that instant; one
// without (a reader's wall-clock value) taken as it stands. Invalid when it is no date-time.
QDateTime HoraFiscalEscrita(const QString& sigla, const QDateTime& escrita);
QDateTime HoraFiscalEscrita(const QString& sigla, const QString& sTextoXml);
bool EmHorarioDeVerao(const QString& sigla, const QDateTime& dataHora);
QDate InicioHorarioDeVerao(int ano);
QDate FimHorarioDeVerao(int ano);
QDate TerceiroDomingoDoMes(int ano, int mes);
QDate DataCarnaval(int ano);
QDate DataPascoa(int ano);

} // namespace zvAuxiliar
