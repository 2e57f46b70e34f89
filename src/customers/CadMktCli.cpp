#include "customers/CadMktCli.h"

#include "database/ErroBanco.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
} // namespace

TCadMktCli::TCadMktCli(TDMPrincipal& principal)
    : m_cad(principal, TDefCadastro{s("TAB_CAD_MKT"), s("CM_COD_MKT"), {s("CM_DES_CRI")}, s("CM_DES_CRI")})
{
    m_cad.Obrigatorio(s("CM_DES_CRI"), s("A descrição deve ser informada."));
    m_cad.Maiusculas(s("CM_DES_CRI"));
    m_cad.SemRepetir(s("CM_DES_CRI"), s("Esse marketing já foi cadastrado. O programa não permite marketing repetido."));
    m_cad.MsgChave = s("Não foi possível salvar o marketing. Tente novamente.");
    m_cad.PerguntaFechar = s("Deseja salvar as alterações?");
}

bool TCadMktCli::Exclui()
{
    return m_cad.ExcluiSemUso(s("TAB_CAD_CLI"), s("CM_COD_MKT"),
                              s("Esse marketing está sendo utilizado. Realoque os clientes para poder excluí-lo."),
                              s("Deseja excluir esse: COMO NOS CONHECEU?"), s("Excluído com sucesso."));
}

// ---- report ----------------------------------------------------------------------------------

TRelatMktCli::TRelatMktCli(TDMPrincipal& principal) : m_p(principal)
{
    // The server's current month up to the server's date.
    dAte = m_p.DataServidor();
    dDe = QDate(dAte.year(), dAte.month(), 1);
}

bool TRelatMktCli::DefineDe(const QDate& d)
{
    if (d > dAte) {
        m_p.Mensagens().Aviso(s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."), s("Aviso"));
        return false;
    }
    dDe = d;
    return true;
}

bool TRelatMktCli::DefineAte(const QDate& d)
{
    if (d < dDe) {
        m_p.Mensagens().Aviso(s("A data de ATÉ não pode ser menor que a data \"DE\"."), s("Aviso"));
        return false;
    }
    dAte = d;
    return true;
}

void TRelatMktCli::DefineMes(int iMes)
{
    const QDate inicio(dDe.isValid() ? dDe.year() : m_p.DataServidor().year(), iMes, 1);
    dDe = inicio;
    dAte = inicio.addMonths(1).addDays(-1);
}

QList<TLinhaMktCli> TRelatMktCli::Linhas()
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(s("SELECT M.CM_DES_CRI, COUNT(C.CM_COD_CLI) RESULTADO FROM TAB_CAD_MKT M "
                "JOIN TAB_CAD_CLI C ON C.CM_COD_MKT = M.CM_COD_MKT ")
              + (bIgnorarPeriodo ? QString() : s("WHERE C.CM_DAT_CAD BETWEEN :DE AND :ATE "))
              + s("GROUP BY M.CM_COD_MKT, M.CM_DES_CRI ORDER BY 2, 1"));
    if (!bIgnorarPeriodo) {
        q.bindValue(s(":DE"), dDe);
        q.bindValue(s(":ATE"), dAte);
    }
    Executa(q);
    QList<TLinhaMktCli> r;
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toInt()});
    return r;
}

int TRelatMktCli::ClientesCadastrados()
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(s("SELECT COUNT(*) FROM TAB_CAD_CLI")
              + (bIgnorarPeriodo ? QString() : s(" WHERE CM_DAT_CAD BETWEEN :DE AND :ATE")));
    if (!bIgnorarPeriodo) {
        q.bindValue(s(":DE"), dDe);
        q.bindValue(s(":ATE"), dAte);
    }
    Executa(q);
    return q.next() ? q.value(0).toInt() : 0;
}

void TRelatMktCli::prepara(TRelatorio& r)
{
    QList<QVariantMap> linhas;
    int rank = 0;
    for (const TLinhaMktCli& l : Linhas())
        linhas.append({{s("RANK"), ++rank}, {s("CM_DES_CRI"), l.sDescricao}, {s("RESULTADO"), l.iResultado}});
    r.DefineDados(TDadosRelatorio::DasLinhas(linhas));
    r.DefineParametro(s("periodo"), bIgnorarPeriodo ? s("Período ignorado")
                                                    : s("De %1 até %2").arg(Texto::DateToStr(dDe), Texto::DateToStr(dAte)));
    r.DefineParametro(s("clientes"), ClientesCadastrados());
}

bool TRelatMktCli::GeraPDF(const QString& sCaminho)
{
    TRelatorio r(m_p, s("RelatMktCli"));
    prepara(r);
    const bool ok = r.GeraPDF(sCaminho);
    m_erro = r.Erro();
    return ok;
}

bool TRelatMktCli::Visualiza(QWidget* pai)
{
    TRelatorio r(m_p, s("RelatMktCli"));
    prepara(r);
    const bool ok = r.Visualiza(pai);
    m_erro = r.Erro();
    return ok;
}
