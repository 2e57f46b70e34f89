/*
 * Holds the ICMS matrix in memory as a hash from an ordered state pair to its rate, filled by
 * Carrega and read by TemPar and Texto. Altera checks a typed rate and writes it straight to the
 * table, leaving the hash alone, so Carrega has to run again before Texto shows the new rate.
 */
#include "taxes/MatrizIcms.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "taxes/TributosIcms.h"

#include <QSqlQuery>

#include <cmath>

TMatrizIcms::TMatrizIcms(TDMPrincipal& principal) : m_p(principal) {}

void TMatrizIcms::Carrega()
{
    m_origens.clear();
    m_destinos.clear();
    m_taxas.clear();
    QSqlDatabase db = m_p.DBAUTO();
    QSqlQuery q(db);
    Executa(q, QStringLiteral("SELECT CM_UF FROM TAB_CAD_UF ORDER BY CM_UF"));
    while (q.next())
        m_origens << q.value(0).toString().trimmed();
    if (m_origens.isEmpty())
        return;
    QSqlQuery d(db);
    // The first state alone supplies the list of destinations, so a destination that only other
    // origins have does not enter m_destinos.
    d.prepare(QStringLiteral("SELECT CM_UF_DEST FROM TAB_CTR_ICMS_UF WHERE CM_UF_ORI_GEM = ? ORDER BY CM_UF_DEST"));
    d.addBindValue(m_origens.first());
    Executa(d);
    while (d.next()) {
        const QString uf = d.value(0).toString().trimmed();
        if (!m_destinos.contains(uf))
            m_destinos << uf;
    }
    QSqlQuery t(db);
    t.setForwardOnly(true);
    // One pass reads the rates of all pairs instead of a query per cell. Both states are trimmed
    // as in the lists above, otherwise a padded column would give keys that TemPar and Texto never
    // find.
    Executa(t, QStringLiteral("SELECT CM_UF_ORI_GEM, CM_UF_DEST, CM_ALQ_ICMS FROM TAB_CTR_ICMS_UF"));
    while (t.next())
        m_taxas.insert(chave(t.value(0).toString().trimmed(), t.value(1).toString().trimmed()),
                       TCentavos::DeColuna(t.value(2)).Centavos());
}

bool TMatrizIcms::TemPar(const QString& sOrigem, const QString& sDestino) const
{
    return m_taxas.contains(chave(sOrigem, sDestino));
}

QString TMatrizIcms::Formata(qint64 centesimos)
{
    return Texto::FormatFloat(QStringLiteral("00.##"), TCentavos::DeCentavos(centesimos).Reais());
}

QString TMatrizIcms::Texto(const QString& sOrigem, const QString& sDestino) const
{
    const auto it = m_taxas.constFind(chave(sOrigem, sDestino));
    return it == m_taxas.cend() ? QString() : Formata(it.value());
}

TMatrizIcms::TResultado TMatrizIcms::Altera(const QString& sOrigem, const QString& sDestino, const QString& sTextoCelula,
                                            const QString& sResposta)
{
    const QString r = sResposta.trimmed();
    // The comparison is between texts, not values: with "07" in the cell, an answer of "7" goes on
    // and writes 700 hundredths again.
    if (r.isEmpty() || r == sTextoCelula)
        return TResultado::Nada;
    IMensagens& msg = m_p.Mensagens();
    double d = 0;
    if (!Texto::LeNumero(r, d) || !std::isfinite(d)) {
        msg.Aviso(s("Porcentagem informada está incorreta."), kAviso);
        return TResultado::Recusada;
    }
    const qint64 c = TCentavos::DeReais(d).Centavos();
    // The limit is tested in hundredths, so 100 % is 10000. The sign of d is tested as well
    // because a tiny negative such as -0.001 can turn into 0 hundredths.
    if (d < 0 || c < 0 || c > 10000) {
        msg.Aviso(s("Porcentagem informada deve ser um valor de 0 a 100."), kAviso);
        return TResultado::Recusada;
    }
    const int n = ExecutaComando(m_p.DBAUTO(),
                                 QStringLiteral("UPDATE TAB_CTR_ICMS_UF SET CM_ALQ_ICMS = ? "
                                                "WHERE CM_UF_ORI_GEM = ? AND CM_UF_DEST = ?"),
                                 {TributosIcms::TaxaParaColuna(c), sOrigem, sDestino});
    // The UPDATE's row count is what reveals a missing pair, so the loaded hash need not be
    // current.
    if (n == 0) {
        msg.Aviso(s("Não existe alíquota cadastrada para origem: %1 destino: %2. "
                    "Utilize \"Restaurar padrão do sistema\" para completar a tabela.")
                      .arg(sOrigem, sDestino),
                  kAviso);
        return TResultado::SemLinha;
    }
    msg.Aviso(s("Porcentagem atualizada com sucesso."), kAviso);
    return TResultado::Atualizada;
}
