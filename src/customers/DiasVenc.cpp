/*
 * Converts a customer's payment days between a list of numbers and the stored text, and saves
 * them. Dias and Texto must agree on the format, two digits joined by semicolons. Atualiza runs
 * its refusals in order and writes only when all of them have passed.
 */
#include "customers/DiasVenc.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <algorithm>

namespace {
constexpr int kTelaDiasVenc = 11;
} // namespace

QList<int> TDiasVenc::Dias(const QString& sVenc)
{
    QList<int> r;
    for (int d = 1; d <= kUltimoDia; ++d) {
        const QString dia = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        // Day by day as stored between the separators, so "31" never reads as a "01" or "13".
        for (const QString& parte : sVenc.split(QLatin1Char(';')))
            if (parte.trimmed() == dia) {
                // One match is enough, so a day repeated in the text is listed once, and the outer
                // loop makes the result ascending.
                r << d;
                break;
            }
    }
    return r;
}

QString TDiasVenc::Texto(QList<int> dias)
{
    // unique drops only neighbouring repeats, so the sort has to come first: 15, 5, 5 becomes
    // "05;15".
    std::sort(dias.begin(), dias.end());
    dias.erase(std::unique(dias.begin(), dias.end()), dias.end());
    QStringList partes;
    for (int d : dias)
        partes << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    return partes.join(QLatin1Char(';'));
}

bool TDiasVenc::Atualiza(int iCodCli, const QList<int>& dias)
{
    const QString texto = Texto(dias);
    if (texto.isEmpty()
        && !m_p.Mensagens().Pergunta(s("Nenhum dia de vencimento selecionado, deseja alterar os dias de vencimento para nenhum dia?"),
                                     s("Pergunta")))
        return false;
    // Eleven days take 22 digits and 10 separators, 32 characters; twelve take 35. The bound of 34
    // falls between them.
    if (texto.size() >= 34) {
        m_p.Mensagens().Aviso(s("Selecione no maximo 11 dias para vencimento."), s("Aviso"));
        return false;
    }
    // The right is checked last, so nobody is asked to authorise a choice that would be refused
    // anyway.
    if (!m_p.TemAutorizacao(kTelaDiasVenc)) {
        m_p.Mensagens().Aviso(s("Os dias de vencimento da carteira não foram alterados."), s("Aviso"));
        return false;
    }
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(s("UPDATE TAB_CAD_CLI SET CM_DIA_FCH = :DIAS WHERE CM_COD_CLI = :CLI"));
    q.bindValue(s(":DIAS"), texto);
    q.bindValue(s(":CLI"), iCodCli);
    Executa(q);
    m_p.Mensagens().Aviso(s("Os dias de vencimento da carteira foram alterados com sucesso."), s("Aviso"));
    return true;
}
