/*
 * Edits the instalments of a finance series and the parts of one split in a supplier payment. Both
 * editors read rows into Linhas, check the typed text and leave the write to another class:
 * TLancamentosFinanceiros for a series, TPgtFornec for a split. After a write the series editor
 * updates its listed row, while the split editor runs Le again, which also recomputes lancado and
 * falta, the difference Confirma decides by.
 */
#include "payables/EdtParcelas.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "payables/PgtFornec.h"

#include <QSqlQuery>
#include <QStringList>

#include <cmath>

namespace {

// Text in another form, or an impossible day such as 31/02/2024, gives an invalid date; callers
// test isValid where the date is required.
QDate leDataEP(const QString& s)
{
    return QDate::fromString(s.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// The typed value in cents; false when it is no number.
bool leValorEP(const QString& s, TCentavos& v)
{
    // v is left as it was when the text is refused.
    double d = 0;
    if (!Texto::LeNumero(s, d) || !std::isfinite(d))
        return false;
    v = TCentavos::DeReais(d);
    return true;
}

} // namespace

// ---- a series of finance entries ------------------------------------------------------------------

void TEdtParcela::Le()
{
    Linhas.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_CONTA, CM_PARCELA, CM_DAT_VENC, CM_VALOR, CM_NUM_DOC FROM TAB_CONTAS "
                                               "WHERE CM_COD_PARCELAMENTO = ? ORDER BY CM_COD_CONTA"),
                                {iCodParc});
    while (q.next())
        Linhas.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toDate(), TCentavos::DeColuna(q.value(3)),
                       q.value(4).toString().trimmed()});
}

bool TEdtParcela::Grava(int iLinha, const QString& sVencimento, const QString& sValor, const QString& sNumDoc)
{
    if (iLinha < 0 || iLinha >= Linhas.size())
        return false;
    IMensagens& msg = m_p.Mensagens();
    const QDate venc = leDataEP(sVencimento);
    if (!venc.isValid()) {
        msg.Aviso(s("A data de vencimento deve ser informada."), kAviso);
        return false;
    }
    TCentavos valor;
    if (!leValorEP(sValor, valor) || !valor.Positivo()) {
        msg.Aviso(s("O valor da parcela deve ser maior que zero."), kAviso);
        return false;
    }
    TLinha& l = Linhas[iLinha];
    TUnitOfWork u(m_p.DBAUTO());
    // The document number is cut to 50 characters here and again for the list below, so both hold
    // the same text.
    TLancamentosFinanceiros(m_p).Altera(l.iCodConta, TLinhaDinheiro{{QStringLiteral("CM_DAT_VENC"), venc},
                                                                     {QStringLiteral("CM_NUM_DOC"), sNumDoc.trimmed().left(50)}}
                                                          .Valor(QStringLiteral("CM_VALOR"), valor));
    u.Confirma();
    // The listed row changes only after the confirmation, so an exception in the write leaves it
    // with its old values.
    l.vencimento = venc;
    l.valor = valor;
    l.sNumDoc = sNumDoc.trimmed().left(50);
    return true;
}

// ---- the parts of one split -----------------------------------------------------------------------

void TEdtParcelaBltFornec::Le()
{
    Linhas.clear();
    // Through the payment: a payment not concluded yet is a draft of this process.
    TPgtFornec p(m_p);
    p.iCodPgt = iCodPgt;
    p.Le();
    for (const TPartePgtFornec& t : p.Partes) {
        // Parts of another payment form are dropped; if Chaves holds keys, so are parts it does
        // not name.
        if (t.sForma != sFormaPgt || (!Chaves.isEmpty() && !Chaves.contains(t.iCod)))
            continue;
        Linhas.append({t.iCod, t.sParcela, t.bomPara, t.lembrete, t.valor});
    }
    lancado = TCentavos();
    for (const TLinha& l : Linhas)
        lancado += l.valor;
    // With a total of 100.00 and parts of 60.00 and 30.00, falta is 10.00; it is negative when the
    // parts exceed the total.
    falta = total - lancado;
}

void TEdtParcelaBltFornec::gravaLinha(const TLinha& l)
{
    TPgtFornec p(m_p);
    p.iCodPgt = iCodPgt;
    p.AlteraParcela(l.iCod, l.bomPara, l.lembrete, l.valor);
}

bool TEdtParcelaBltFornec::Grava(int iLinha, const QString& sBomPara, const QString& sLembrete, const QString& sValor)
{
    if (iLinha < 0 || iLinha >= Linhas.size())
        return false;
    IMensagens& msg = m_p.Mensagens();
    // A copy, so a refused date or value does not alter the list.
    TLinha l = Linhas.at(iLinha);
    l.bomPara = leDataEP(sBomPara);
    if (!l.bomPara.isValid()) {
        msg.Aviso(s("A data de bom para deve ser informada."), kAviso);
        return false;
    }
    if (!leValorEP(sValor, l.valor) || !l.valor.Positivo()) {
        msg.Aviso(s("O valor da parcela deve ser maior que zero."), kAviso);
        return false;
    }
    // The reminder is optional: empty or unreadable text gives an invalid date and is passed on
    // without a notice.
    l.lembrete = leDataEP(sLembrete);
    gravaLinha(l);
    TUnitOfWork::ReleAposConfirmar([this] { Le(); }, msg, s("A parcela foi gravada."));
    return true;
}

void TEdtParcelaBltFornec::RestauraPadrao()
{
    const int n = iParcelas > 0 ? iParcelas : static_cast<int>(Linhas.size());
    if (n <= 0 || Linhas.isEmpty())
        return;
    const TCentavos parte = total.Divide(n);
    TUnitOfWork u(m_p.DBAUTO());
    TCentavos resto = total;
    for (int i = 0; i < Linhas.size(); ++i) {
        TLinha l = Linhas.at(i);
        // Row n takes what is left, so the cents lost in the division are not lost from the sum:
        // 100.00 in three parts of 33.33 ends with 33.34.
        l.valor = i == n - 1 ? resto : parte;
        resto -= l.valor;
        gravaLinha(l);
    }
    u.Confirma();
    const QString sFeito = s("Valor das parcelas recalculado conforme padrão do sistema.");
    if (TUnitOfWork::ReleAposConfirmar([this] { Le(); }, m_p.Mensagens(), sFeito))
        m_p.Mensagens().Aviso(sFeito, kAviso);
}

void TEdtParcelaBltFornec::CarregaLembretes()
{
    TUnitOfWork u(m_p.DBAUTO());
    // Each row is a copy; the list gets the new reminders from the read after the confirmation.
    for (TLinha l : Linhas) {
        l.lembrete = l.bomPara;
        gravaLinha(l);
    }
    u.Confirma();
    TUnitOfWork::ReleAposConfirmar([this] { Le(); }, m_p.Mensagens(), s("Os lembretes das parcelas foram gravados."));
}

bool TEdtParcelaBltFornec::Confirma()
{
    // Read again so that the decision rests on the stored parts and not on an older list.
    Le();
    if (falta.Zero())
        return true;
    // The sign tells the two cases apart; a falta of -5.00 is negated and told as 5.00 too much.
    if (falta.Positivo())
        m_p.Mensagens().Aviso(s("Faltam ") + falta.Texto() + s(" reais para completar o parcelamento."), kAviso);
    else
        m_p.Mensagens().Aviso(s("Foram lançados ") + (-falta).Texto() + s(" reais a mais no parcelamento."), kAviso);
    return false;
}
