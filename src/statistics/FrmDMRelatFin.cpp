/*
 * Flattens the lists in Listas into one set of rows for the layout named at construction, and
 * prints or saves it. The rows come from memory, so Listas, Totais and the two dates must be
 * filled before Imprimir or GerarPDF is called.
 */
#include "statistics/FrmDMRelatFin.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

TFrmDMRelatFin::TFrmDMRelatFin(TDMPrincipal& principal, const QString& sLayout) : m_p(principal), m_layout(sLayout) {}

TFrmDMRelatFin::~TFrmDMRelatFin() = default;

std::unique_ptr<TRelatorio> TFrmDMRelatFin::Relatorio()
{
    m_erro.clear();
    auto r = TRelatorio::Carrega(
        m_p, m_layout,
        [this] {
            QList<QVariantMap> linhas;
            int ordem = 0;
            for (const auto& [lista, dados] : Listas) {
                // Counted before the rows are read, so an empty list still uses its number: of
                // three lists with the second empty, SECAO holds 1 and 3.
                ++ordem;
                // NUMERO joins type and number with a space, "CH" and "123" giving "CH 123";
                // without a type it is the number alone.
                for (const RelatFin::TLinha& l : dados.linhas)
                    linhas << QVariantMap{{s("SECAO"), ordem},
                                          {s("TITULO"), RelatFin::Titulo(lista)},
                                          {s("CODPK"), l.iCod},
                                          {s("VALOR"), l.valor.Reais()},
                                          {s("NUMERO"), l.sTipo.isEmpty() ? l.sNumero : l.sTipo + s(" ") + l.sNumero},
                                          {s("DATAPGT"), l.dataPgt},
                                          {s("BOMPARA"), l.bomPara},
                                          {s("CLIENTE"), l.sCliente}};
            }
            return TDadosRelatorio::DasLinhas(linhas);
        },
        m_erro);
    if (!r)
        return r;
    r->DefineEmpresa();
    r->DefineParametro(s("lblperiodo"), RelatFin::TextoPeriodo(dDataIni, dDataFim));
    // Each key must be the layout's own parameter name, as it is passed on unchanged.
    for (auto it = Totais.cbegin(); it != Totais.cend(); ++it)
        r->DefineParametro(it.key(), it.value());
    return r;
}

bool TFrmDMRelatFin::Imprimir(QWidget* pai) { return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai); }

bool TFrmDMRelatFin::GerarPDF(const QString& sCaminho) { return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro); }
