/*
 * Keeps the hour bank and the absences of employees as dated rows with a money value, which are
 * listed and summed by period, inserted and deleted. Hour texts pass through Minutos before they
 * are stored, and their value is worked out from the hourly rate once, at insertion. The listing
 * sums the stored values, so AlteraGanhoHora affects later entries only. Both insertions take
 * their key and write their row inside one unit of work, and return the new key, or -1 after a
 * warning.
 */
#include "staff/BancoHoras.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QRegularExpression>
#include <QSqlQuery>

// Takes two digits of hours, or a minus with one or two, then two digits of minutes, the colon
// being optional: "08:30" gives 510 and "-1:30" gives -90, while "8:30" is refused. On false
// iMinutos keeps what the caller had in it.
bool TBancoHoras::Minutos(const QString& sHoras, int& iMinutos)
{
    static const QRegularExpression re(QStringLiteral("^(-\\d{1,2}|\\d\\d)(\\d\\d)$"));
    QString t = sHoras.trimmed();
    t.remove(QLatin1Char(':'));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return false;
    const QString h = m.captured(1);
    const int min = m.captured(2).toInt();
    if (min > 59)
        return false;
    // The sign comes from the text, because "-00" converts to 0 and would lose it: "-0030" must
    // give -30.
    const bool negativo = h.startsWith(QLatin1Char('-'));
    const int horas = negativo ? h.mid(1).toInt() : h.toInt();
    iMinutos = (horas * 60 + min) * (negativo ? -1 : 1);
    return true;
}

// Keeps the sign and drops the colon, "-1:30" becoming "-130"; a text Minutos refuses gives an
// empty string.
QString TBancoHoras::Armazenado(const QString& sHoras)
{
    int m = 0;
    if (!Minutos(sHoras, m))
        return {};
    QString t = sHoras.trimmed();
    return t.remove(QLatin1Char(':'));
}

// The sign is written apart from the digits, since -30 / 60 is 0 and would drop it: -90 gives
// "-01:30". Two digits are a minimum width, so 6000 gives "100:00".
QString TBancoHoras::Horas(qint64 iMinutos)
{
    const qint64 a = iMinutos < 0 ? -iMinutos : iMinutos;
    return (iMinutos < 0 ? QStringLiteral("-") : QString())
        + QStringLiteral("%1:%2").arg(a / 60, 2, 10, QLatin1Char('0')).arg(a % 60, 2, 10, QLatin1Char('0'));
}

// Multiplying before dividing keeps the part of an hour: at 10,00 an hour, 90 minutes are 1000 *
// 90 / 60 = 1500 cents. Negative minutes give a negative value.
TCentavos TBancoHoras::Valor(TCentavos ganhoHora, int iMinutos)
{
    return (ganhoHora * iMinutos).Divide(60);
}

TCentavos TBancoHoras::GanhoHora(int iCodFun) const
{
    return TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_GAN_HOR FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"), {iCodFun}));
}

// Both end dates belong to the period, and the newest entry comes first, the higher code leading
// within a day.
TBancoHoras::TPeriodo TBancoHoras::Filtra(int iCodFun, const QDate& ini, const QDate& fim) const
{
    TPeriodo r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_BCO, CM_DAT_SV, CM_TOT_HOR, CM_VAL_TOT, CM_OBS FROM TAB_BCO_HOR "
                                               "WHERE CM_COD_FUN = ? AND CM_DAT_SV BETWEEN ? AND ? ORDER BY CM_DAT_SV DESC, CM_COD_BCO DESC"),
                                {iCodFun, ini, fim});
    while (q.next()) {
        TEntrada e;
        e.iCodBco = q.value(0).toInt();
        e.data = q.value(1).toDate();
        const QString h = q.value(2).toString().trimmed();
        // An unreadable text counts as no hours.
        if (!Minutos(h, e.iMinutos))
            e.iMinutos = 0;
        // Only four characters get the colon back, before the last two: "0830" shows as "08:30"
        // and "-130" as "-1:30".
        e.sHoras = h.size() == 4 ? h.left(2) + QLatin1Char(':') + h.mid(2) : h;
        // Read as stored, not recomputed from the minutes, so an entry whose hours are unreadable
        // still adds its value to the total.
        e.valor = TCentavos::DeColuna(q.value(3));
        e.sObs = q.value(4).toString();
        r.total += e.valor;
        r.iMinutos += e.iMinutos;
        r.entradas << e;
    }
    return r;
}

int TBancoHoras::Lanca(int iCodFun, const QDate& data, const QString& sHoras, const QString& sObs)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodFun <= 0) {
        msg.Aviso(s("Nenhum funcionário selecionado. Para lançar um falta selecione um funcionário."));
        return -1;
    }
    // Without colon and underscores an unfilled "__:__" is empty and gets its own message; a
    // half-filled text goes on to Minutos and is refused there.
    QString t = sHoras.trimmed();
    if (t.remove(QLatin1Char(':')).remove(QLatin1Char('_')).trimmed().isEmpty()) {
        msg.Aviso(s("O Total de horas deve ser preenchido"));
        return -1;
    }
    int minutos = 0;
    // An entry that cannot be valued would go into the pay at a value nobody chose.
    if (!Minutos(sHoras, minutos) || !data.isValid()) {
        msg.Aviso(s("Valor inválido verifique o preenchimento dos campos e tente novamente"));
        return -1;
    }
    TUnitOfWork u(m_p.DBAUTO());
    const int k = m_p.Incrementa(QStringLiteral("TAB_BCO_HOR"), QStringLiteral("CM_COD_BCO"));
    if (k <= 0) {
        msg.Aviso(s("Não foi possível salvar o registro, tente novamente"));
        return -1;
    }
    // The rate is read here, so the row keeps the value of the hours at the rate of this moment.
    // Minutos has already accepted sHoras, hence Armazenado cannot come back empty; a note over
    // 255 characters is cut.
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_BCO_HOR (CM_COD_BCO, CM_COD_FUN, CM_DAT_SV, CM_TOT_HOR, CM_VAL_TOT, CM_OBS, CM_HOR_UTI) "
                                  "VALUES (?, ?, ?, ?, ?, ?, 'N')"),
                   {k, iCodFun, data, Armazenado(sHoras), Valor(GanhoHora(iCodFun), minutos).ParaColuna(), sObs.left(255)});
    u.Confirma();
    msg.Informacao(s("Cadastrado com sucesso!"), kInformacao);
    return k;
}

bool TBancoHoras::Exclui(int iCodBco)
{
    if (iCodBco <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum lançamento selecionado para ser excluído."));
        return false;
    }
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_BCO_HOR WHERE CM_COD_BCO = ?"), {iCodBco});
    return true;
}

bool TBancoHoras::AlteraGanhoHora(int iCodFun, const QString& sValor)
{
    IMensagens& msg = m_p.Mensagens();
    QString t = sValor.trimmed();
    // Dots are dropped as thousands marks before the comma becomes the decimal point: "1.234,56"
    // reads as 1234.56, and "12.50" as 1250. The reverse order would remove the decimal point too.
    t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) {
        msg.Informacao(s("Valor incorreto"), kInformacao);
        return false;
    }
    if (v < 0) {
        msg.Aviso(s("Novo valor não pode ser menor que zero."));
        return false;
    }
    if (iCodFun <= 0)
        return false;
    // Asked last, once the value and the employee have passed, so input that is refused anyway
    // never gets this far.
    if (!m_p.TemAutorizacao(74)) {
        msg.Aviso(s("O valor não foi alterado."));
        return false;
    }
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_FUN SET CM_GAN_HOR = ? WHERE CM_COD_FUN = ?"),
                   {TCentavos::DeReais(v).ParaColuna(), iCodFun});
    msg.Aviso(s("O valor foi alterado com sucesso."));
    return true;
}

// ---- absences ------------------------------------------------------------------------------------

TFaltas::TPeriodo TFaltas::Filtra(int iCodFun, const QDate& ini, const QDate& fim) const
{
    // Unlike the hour bank, absences run from the oldest to the newest, and the total is the sum
    // of their discounts.
    TPeriodo r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_FAL, CM_DAT_FAL, CM_VAL_DES, CM_MOT_IVO FROM TAB_FAL_TAS "
                                               "WHERE CM_COD_FUN = ? AND CM_DAT_FAL BETWEEN ? AND ? ORDER BY CM_DAT_FAL, CM_COD_FAL"),
                                {iCodFun, ini, fim});
    while (q.next()) {
        TFalta f{q.value(0).toInt(), q.value(1).toDate(), TCentavos::DeColuna(q.value(2)), q.value(3).toString()};
        r.total += f.desconto;
        r.faltas << f;
    }
    return r;
}

int TFaltas::Lanca(int iCodFun, const QDate& data, double dDesconto, const QString& sMotivo)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodFun <= 0) {
        msg.Aviso(s("Nenhum profissional selecionado. Para lançar uma falta selecione um profissional."));
        return -1;
    }
    if (!data.isValid()) {
        msg.Aviso(s("A data da falta deve ser preenchida."));
        return -1;
    }
    // The sign is tested on the cents that will be stored, not on the double; a discount of zero
    // is accepted, recording an absence that costs nothing.
    const TCentavos desconto = TCentavos::DeReais(dDesconto);
    if (desconto.Negativo()) {
        msg.Aviso(s("O valor do desconto deve ser maior ou igual a zero."));
        return -1;
    }
    TUnitOfWork u(m_p.DBAUTO());
    const int k = m_p.Incrementa(QStringLiteral("TAB_FAL_TAS"), QStringLiteral("CM_COD_FAL"));
    if (k <= 0) {
        msg.Aviso(s("Não foi possível salvar o registro, tente novamente."));
        return -1;
    }
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_FAL_TAS (CM_COD_FAL, CM_COD_FUN, CM_DAT_FAL, CM_VAL_DES, CM_MOT_IVO) VALUES (?, ?, ?, ?, ?)"),
                   {k, iCodFun, data, desconto.ParaColuna(), sMotivo.left(100)});
    u.Confirma();
    return k;
}

// True means that the command ran, not that a row had this code; only a code of zero or less is
// refused.
bool TFaltas::Exclui(int iCodFal)
{
    if (iCodFal <= 0) {
        m_p.Mensagens().Aviso(s("Nenhuma falta selecionada para ser excluída."));
        return false;
    }
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_FAL_TAS WHERE CM_COD_FAL = ?"), {iCodFal});
    return true;
}
