#include "orders/InsumosOs.h"

#include "database/Colunas.h"

#include "orders/Os.h"
#include "orders/SqlLinhasOs.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlRecord>

using SqlLinhasOs::Consulta;
using SqlLinhasOs::Primeiro;

namespace {

const QString kInfo = s("Informação");

// A row's values with the consumables page's names, for the check against the columns.
QList<Colunas::TValor> valoresInsumoOs(double dQtd, double dUnit, double dTotal, const QVariant& sDescricao = {})
{
    return {{QStringLiteral("CM_QTD"), dQtd, QStringLiteral("Quantidade"), Colunas::TRegra::NaoNegativo},
            {QStringLiteral("CM_VAL_UNIT"), dUnit, s("Valor unitário")},
            {QStringLiteral("CM_DESCRICAO"), sDescricao, s("Descrição")},
            {QStringLiteral("CM_VAL_TOT"), dTotal, QStringLiteral("Total")}};
}

} // namespace

bool TInsumosOs::cabe(const QList<Colunas::TValor>& valores)
{
    return Colunas::Avisa(m_p.Mensagens(), Colunas::Verifica(m_p.DBAUTO(), QStringLiteral("TAB_INSUMO_OS"), valores));
}

TInsumosOs::TInsumosOs(TDMPrincipal& principal, TOs& os) : m_p(principal), m_os(os) {}

bool TInsumosOs::lerQtd(const QString& sQtd, double& dQtd)
{
    bool ok = false;
    dQtd = Texto::StrToFloat(sQtd.trimmed(), &ok);
    if (!ok) {
        m_p.Mensagens().Aviso(s("Quantidade inválida!"), QStringLiteral("Aviso"));
        return false;
    }
    return qtdDaColuna(dQtd);
}

bool TInsumosOs::qtdDaColuna(double& dQtd)
{
    // The quantity as the column keeps it (0,333 is stored 0,33): the total comes from what is stored.
    const Colunas::TResultado r = Colunas::Verifica(m_p.DBAUTO(), QStringLiteral("TAB_INSUMO_OS"), QStringLiteral("CM_QTD"), dQtd,
                                                    QStringLiteral("Quantidade"), Colunas::TRegra::NaoNegativo);
    if (!Colunas::Avisa(m_p.Mensagens(), r))
        return false;
    if (r.valor.isValid() && !r.valor.isNull())
        dQtd = r.valor.toDouble();
    return true;
}

bool TInsumosOs::valorDaColuna(double& dUnit)
{
    // The unit value in cents as the column keeps it (10,555 is stored 10,56): the total is worked
    // from what is stored, never from the figure typed.
    const Colunas::TResultado r = Colunas::Verifica(m_p.DBAUTO(), QStringLiteral("TAB_INSUMO_OS"), QStringLiteral("CM_VAL_UNIT"),
                                                    dUnit, s("Valor unitário"));
    if (!Colunas::Avisa(m_p.Mensagens(), r))
        return false;
    if (r.valor.isValid() && !r.valor.isNull())
        dUnit = r.valor.toDouble();
    return true;
}

// The generator the table's trigger draws from for the automatic rows, so manual and automatic
// keys never meet.
int TInsumosOs::novaChave()
{
    return Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT GEN_ID(GEN_INSUMO_OS, 1) FROM RDB$DATABASE")).toInt();
}

TInsumosOs::TPesquisa TInsumosOs::PesquisaInsumo(const QString& sTexto)
{
    QString sQtd, busca, padrao;
    const TPesquisa lida = SqlLinhasOs::LePesquisa(m_p, m_os, sTexto, sQtd, busca, padrao);
    if (lida != TPesquisa::Incluido)
        return lida;
    QVariantList valores;
    QStringList condicoes;
    for (const char* coluna : {"CM_DES_PROD", "CM_COD_ORG", "CM_COD_AUT", "CM_COD_FOR", "CM_COD_AUT_LMP", "CM_COD_FOR_LMP", "CM_COD_BAR"})
        condicoes << FiltroLike::Condicao(QLatin1String(coluna), padrao, valores);
    QSqlQuery q = Consulta(m_p.DBAUTO(),
                           QStringLiteral("SELECT FIRST 2 CM_COD_EST FROM TAB_CAD_PROD WHERE CM_DESTINACAO = 'INSUMO' AND "
                                          "(CM_STA_TUS IS NULL OR CM_STA_TUS <> 'IN') AND (") +
                               condicoes.join(QStringLiteral(" OR ")) + QStringLiteral(") ORDER BY CM_DES_PROD"),
                           valores);
    QList<int> achados;
    while (q.next())
        achados << q.value(0).toInt();
    if (achados.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum item encontrado."), QStringLiteral("Aviso"));
        return TPesquisa::Nenhum;
    }
    if (achados.size() == 1) {
        IncluiInsumo(sQtd, achados.first());
        return TPesquisa::Incluido;
    }
    abreLista();
    return TPesquisa::Lista;
}

// The finder in inclusion and list mode asks each pick's quantity itself.
void TInsumosOs::abreLista()
{
    const Janelas::TResposta r = AbrePesquisa ? AbrePesquisa()
                                              : Janelas::AbreEscolha(QStringLiteral("TFrmPesqInsumo"), m_p, nullptr,
                                                                     {{"bInclusao", true}, {"bLista", true}});
    AddInsumoLista(r.Escolhidos<TProdutoEscolhido>());
}

bool TInsumosOs::incluiInsumo(double dQtd, int iCodEst)
{
    const int os = m_os.Codigo();
    QSqlQuery manual = Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_INSUMO_OS, CM_QTD, CM_VAL_UNIT FROM TAB_INSUMO_OS WHERE CM_COD_OS = ? "
                                               "AND CM_COD_EST = ? AND CM_COD_SOS = -1 ORDER BY CM_COD_INSUMO_OS"),
                                {os, iCodEst});
    const bool existe = manual.next();
    QSqlQuery prod = Consulta(m_p.DBAUTO(),
                              QStringLiteral("SELECT CM_DES_PROD, CM_UNI_DAD, CM_COD_FOR, CM_COD_AUT, CM_QTD_DSP FROM TAB_CAD_PROD "
                                             "WHERE CM_COD_EST = ?"),
                              {iCodEst});
    const bool achou = prod.next();
    m_p.AbreCfgGer();
    if (achou && prod.value(4).toDouble() < dQtd) {
        const QString aviso = s("A quantidade disponível em estoque do insumo:\r") + prod.value(0).toString().trimmed() +
                              s(" não é suficiente.");
        if (m_p.QryCfgGer.Texto(QStringLiteral("CM_VND_BAL_PROD_DISP")).trimmed() == QLatin1String("S")) {
            m_p.Mensagens().Aviso(aviso, QStringLiteral("Aviso"));
            return false;
        }
        if (!m_p.Mensagens().Pergunta(aviso + s("\rDeseja continuar?"), QStringLiteral("Pergunta")))
            return false;
        // While the question was open another station may have converted or closed the order.
        if (!SqlLinhasOs::PodeAlterar(m_p, m_os)) {
            m_bRecusada = true;
            return false;
        }
    }
    if (existe) {
        const double qtd = manual.value(1).toDouble() + dQtd;
        if (!cabe(valoresInsumoOs(qtd, manual.value(2).toDouble(), Texto::Arredonda(qtd * manual.value(2).toDouble()))))
            return false;
        Consulta(m_p.DBAUTO(),
                 QStringLiteral("UPDATE TAB_INSUMO_OS SET CM_QTD = ?, CM_VAL_TOT = ? WHERE CM_COD_INSUMO_OS = ?"),
                 {qtd, Texto::Arredonda(qtd * manual.value(2).toDouble()), manual.value(0)});
        return true;
    }
    if (!achou)
        return false;
    const bool fab = m_p.QryCfgGer.Texto(QStringLiteral("CM_CMP_BUS")).trimmed() == QLatin1String("FAB");
    double unit = m_p.ValorInsumo(iCodEst);
    if (!valorDaColuna(unit) || !cabe(valoresInsumoOs(dQtd, unit, Texto::Arredonda(dQtd * unit), prod.value(0).toString())))
        return false;
    Consulta(m_p.DBAUTO(),
             QStringLiteral("INSERT INTO TAB_INSUMO_OS (CM_COD_INSUMO_OS, CM_COD_OS, CM_COD_SOS, CM_COD_EST, CM_QTD, CM_UNID, "
                            "CM_CODIGO, CM_DESCRICAO, CM_VAL_UNIT, CM_VAL_TOT, CM_TIPO, CM_INCLUSAO) "
                            "VALUES (?, ?, -1, ?, ?, ?, ?, ?, ?, ?, ?, 'MANUAL')"),
             {novaChave(), os, iCodEst, dQtd, prod.value(1).toString().left(2), (fab ? prod.value(2) : prod.value(3)).toString(),
              prod.value(0).toString(), unit, Texto::Arredonda(dQtd * unit), m_os.TipoLinhas()});
    return true;
}

bool TInsumosOs::IncluiInsumo(const QString& sQtd, int iCodEst)
{
    double dQtd = 0;
    if (!lerQtd(sQtd, dQtd) || !SqlLinhasOs::PodeAlterar(m_p, m_os))
        return false;
    m_bRecusada = false;
    return SqlLinhasOs::EmUnidade(m_p, [&] { return incluiInsumo(dQtd, iCodEst); });
}

bool TInsumosOs::IncluiInsumoAvulso(const QString& sQtd, const QString& sDescr, double dValor)
{
    double dQtd = 0;
    // The description, quantity and value were asked first: the order may have been converted or
    // closed at another station meanwhile, and a row of the budget's kind in an order never
    // leaves the stock.
    if (!lerQtd(sQtd, dQtd) || !SqlLinhasOs::PodeAlterar(m_p, m_os))
        return false;
    if (!valorDaColuna(dValor))
        return false;
    const QString descricao = Texto::RemoveAcentos(sDescr.trimmed()).toUpper().left(120);
    if (!cabe(valoresInsumoOs(dQtd, dValor, Texto::Arredonda(dQtd * dValor), descricao)))
        return false;
    return SqlLinhasOs::EmUnidade(m_p, [&] {
        Consulta(m_p.DBAUTO(),
                 QStringLiteral("INSERT INTO TAB_INSUMO_OS (CM_COD_INSUMO_OS, CM_COD_OS, CM_COD_SOS, CM_COD_EST, CM_QTD, CM_UNID, "
                                "CM_CODIGO, CM_DESCRICAO, CM_VAL_UNIT, CM_VAL_TOT, CM_TIPO, CM_INCLUSAO) "
                                "VALUES (?, ?, -1, -1, ?, 'UN', '', ?, ?, ?, ?, 'MANUAL')"),
                 {novaChave(), m_os.Codigo(), dQtd, descricao, dValor, Texto::Arredonda(dQtd * dValor), m_os.TipoLinhas()});
        return true;
    });
}

bool TInsumosOs::AddInsumoLista(const QList<TProdutoEscolhido>& escolhidos)
{
    struct TEntrada {
        double dQtd;
        int iCodEst;
    };
    QList<TEntrada> entradas;
    for (const TProdutoEscolhido& e : escolhidos) {
        double dQtd = 0;
        // A bad quantity refuses the whole list before anything is written.
        if (!lerQtd(e.sQtd.trimmed(), dQtd))
            return false;
        entradas.append({dQtd, e.iCodEst});
    }
    if (entradas.isEmpty())
        return true;
    // The finder stayed open while other stations worked: the order is asked again.
    if (!SqlLinhasOs::PodeAlterar(m_p, m_os))
        return false;
    m_bRecusada = false;
    return SqlLinhasOs::EmUnidade(m_p, [&] {
        for (const TEntrada& e : entradas)
            // A pick the user declined on short stock is left out; an order that may no longer
            // change takes none.
            if (!incluiInsumo(e.dQtd, e.iCodEst) && m_bRecusada)
                return false;
        return true;
    });
}

bool TInsumosOs::btnIncluiInsumoAvulsoClick()
{
    if (!SqlLinhasOs::PodeAlterar(m_p, m_os))
        return false;
    QString sDescr;
    if (PedeDescricao) {
        if (!PedeDescricao(sDescr))
            return false;
    } else {
        const std::optional<QString> sInformada = Janelas::AbreEscolha(QStringLiteral("TfrmInfoDescProd"), m_p, nullptr).Escolha<QString>();
        if (!sInformada)
            return false;
        sDescr = *sInformada;
    }
    if (sDescr.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("A descrição deve ser informada."), QStringLiteral("Aviso"));
        return false;
    }
    TDMPrincipal::TAlvoQtd alvo;
    alvo.bGeral = true;
    if (!m_p.InformaQtd(alvo)) {
        m_p.Mensagens().Aviso(s("A quantidade deve ser informada."), QStringLiteral("Aviso"));
        return false;
    }
    m_p.dValorInformado = 0;
    const std::optional<double> informado = m_p.DevolveValor(0);
    if (!informado)
        return false;
    const double valor = *informado;
    if (!(valor > 0)) {
        m_p.Mensagens().Aviso(s("O valor de um insumo avulso deve ser maior que zero."), QStringLiteral("Aviso"));
        return false;
    }
    return IncluiInsumoAvulso(m_p.sQtdInseri, sDescr, valor);
}

bool TInsumosOs::PostaEdicao(int iCodInsumo, double dQtd, double dValorUnit)
{
    // A quantity or value typed in the grid changes what the order uses up: not while correcting.
    if (!SqlLinhasOs::PodeAlterar(m_p, m_os))
        return false;
    if (!qtdDaColuna(dQtd) || !valorDaColuna(dValorUnit) ||
        !cabe(valoresInsumoOs(dQtd, dValorUnit, Texto::Arredonda(dQtd * dValorUnit))))
        return false;
    bool automatica = false, mudou = false;
    const bool ok = SqlLinhasOs::EmUnidade(m_p, [&] {
        QSqlQuery q = Consulta(m_p.DBAUTO(),
                               QStringLiteral("SELECT CM_QTD, CM_VAL_UNIT, CM_INCLUSAO FROM TAB_INSUMO_OS WHERE CM_COD_INSUMO_OS = ? "
                                              "AND CM_COD_OS = ?"),
                               {iCodInsumo, m_os.Codigo()});
        if (!q.next())
            return false;
        automatica = q.value(2).toString().trimmed() == QLatin1String("AUTOMATICA");
        mudou = Texto::Arredonda(q.value(0).toDouble()) != Texto::Arredonda(dQtd) ||
                Texto::Arredonda(q.value(1).toDouble()) != Texto::Arredonda(dValorUnit);
        Consulta(m_p.DBAUTO(),
                 QStringLiteral("UPDATE TAB_INSUMO_OS SET CM_QTD = ?, CM_VAL_UNIT = ?, CM_VAL_TOT = ? WHERE CM_COD_INSUMO_OS = ?"),
                 {dQtd, dValorUnit, Texto::Arredonda(dQtd * dValorUnit), iCodInsumo});
        return true;
    });
    if (ok && automatica && mudou)
        m_p.Mensagens().Informacao(s("Você alterou um insumo adicionado automaticamente. Caso a quantidade do serviço "
                                     "correspondente seja alterada os valores e quantidades desse insumo serão restaurados "
                                     "para o padrão do cadastro."),
                                   kInfo);
    return ok;
}

bool TInsumosOs::Alterarquantidade1Click(int iCodInsumo)
{
    if (!SqlLinhasOs::PodeAlterar(m_p, m_os))
        return false;
    QSqlQuery q = Consulta(m_p.DBAUTO(),
                           QStringLiteral("SELECT CM_VAL_UNIT FROM TAB_INSUMO_OS WHERE CM_COD_INSUMO_OS = ? AND CM_COD_OS = ?"),
                           {iCodInsumo, m_os.Codigo()});
    if (!q.next()) {
        m_p.Mensagens().Informacao(s("Nenhum insumo selecionado."), kInfo);
        return false;
    }
    if (!m_p.TemAutorizacao(240))
        return false;
    TDMPrincipal::TAlvoQtd alvo;
    alvo.bGeral = true;
    if (!m_p.InformaQtd(alvo))
        return false;
    double dQtd = 0;
    if (!lerQtd(m_p.sQtdInseri, dQtd))
        return false;
    if (!PostaEdicao(iCodInsumo, dQtd, q.value(0).toDouble()))
        return false;
    m_p.Mensagens().Informacao(s("Quantidade alterada com sucesso."), kInfo);
    return true;
}

bool TInsumosOs::AlterarValorunitrio1Click(int iCodInsumo)
{
    if (!SqlLinhasOs::PodeAlterar(m_p, m_os))
        return false;
    QSqlQuery q = Consulta(m_p.DBAUTO(),
                           QStringLiteral("SELECT CM_QTD, CM_VAL_UNIT FROM TAB_INSUMO_OS WHERE CM_COD_INSUMO_OS = ? AND CM_COD_OS = ?"),
                           {iCodInsumo, m_os.Codigo()});
    if (!q.next()) {
        m_p.Mensagens().Informacao(s("Nenhum produto selecionado."), kInfo);
        return false;
    }
    if (!m_p.TemAutorizacao(239))
        return false;
    m_p.dValorInformado = 0;
    const double valor = m_p.DevolveValor(q.value(1).toDouble()).value_or(0);
    if (!(valor > 0))
        return false;
    if (!PostaEdicao(iCodInsumo, q.value(0).toDouble(), valor))
        return false;
    const double gravado =
        Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_VAL_UNIT FROM TAB_INSUMO_OS WHERE CM_COD_INSUMO_OS = ?"), {iCodInsumo}).toDouble();
    if (Texto::Arredonda(gravado) == Texto::Arredonda(valor))
        m_p.Mensagens().Informacao(s("Valor alterado com sucesso."), kInfo);
    return true;
}

bool TInsumosOs::Apagarinsumo1Click(int iCodInsumo)
{
    if (!SqlLinhasOs::PodeAlterar(m_p, m_os))
        return false;
    const QVariant descr = Primeiro(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_DESCRICAO FROM TAB_INSUMO_OS WHERE CM_COD_INSUMO_OS = ? AND CM_COD_OS = ?"),
                                    {iCodInsumo, m_os.Codigo()});
    if (!descr.isValid()) {
        m_p.Mensagens().Informacao(s("Nenhum insumo para ser removido da OS."), kInfo);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja remover o insumo:\r") + descr.toString().trimmed() + QStringLiteral("?"),
                                  QStringLiteral("Pergunta")))
        return false;
    if (!m_p.TemAutorizacao(241) || !SqlLinhasOs::PodeAlterar(m_p, m_os))
        return false;
    if (!SqlLinhasOs::EmUnidade(m_p, [&] {
            Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_INSUMO_OS WHERE CM_COD_INSUMO_OS = ?"), {iCodInsumo});
            return true;
        }))
        return false;
    m_p.Mensagens().Informacao(s("Insumo removido com sucesso."), kInfo);
    return true;
}

void TInsumosOs::RecusaNovaLinha()
{
    m_p.Mensagens().Informacao(s("Utilize o campo: PESQUISAR - para incluir insumos na OS."), kInfo);
}

TCentavos TInsumosOs::Total() const
{
    return TCentavos::DeColuna(Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COALESCE(SUM(CM_VAL_TOT), 0) FROM TAB_INSUMO_OS WHERE CM_COD_OS = ?"),
                                        {m_os.Codigo()}));
}

QList<TInsumosOs::TLinha> TInsumosOs::Linhas() const
{
    QList<TLinha> linhas;
    if (!m_os.TemOS())
        return linhas;
    QSqlQuery q = Consulta(m_p.DBAUTO(),
                           QStringLiteral("SELECT CM_COD_INSUMO_OS, CM_QTD, CM_UNID, CM_CODIGO, CM_DESCRICAO, CM_VAL_UNIT, CM_VAL_TOT, "
                                          "CM_INCLUSAO FROM TAB_INSUMO_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_INSUMO_OS"),
                           {m_os.Codigo()});
    while (q.next())
        linhas.append({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                       q.value(4).toString().trimmed(), TCentavos::DeColuna(q.value(5)), TCentavos::DeColuna(q.value(6)),
                       q.value(7).toString().trimmed() == QLatin1String("AUTOMATICA")});
    return linhas;
}

// The correction freeze too: the cell changes what the menu's "Alterar Quantidade" and "Alterar
// Valor unitário" change, and those refuse an order in correction.
bool TInsumosOs::PodeEditar()
{
    return SqlLinhasOs::PodeAlterar(m_p, m_os);
}

bool TInsumosOs::EntraPesquisa()
{
    return SqlLinhasOs::EntraBloqueada(m_p, m_os);
}

bool SqlLinhasOs::EntraBloqueada(TDMPrincipal& principal, TOs& os)
{
    if (!os.TemOS() || !os.bOSbloq)
        return true;
    if (principal.Mensagens().Pergunta(s("Essa OS foi bloqueada. Para alterar alguma informação dessa OS é necessário desbloqueá-la.\r"
                                         "Deseja desbloquear essa OS?"),
                                       QStringLiteral("Pergunta")) &&
        os.DesbloqueiaOS)
        os.DesbloqueiaOS();
    os.sCampoFoco = QStringLiteral("EdtNumOS");
    return false;
}

bool TInsumosOs::PesquisaGeral()
{
    if (!SqlLinhasOs::PodeAlterar(m_p, m_os))
        return false;
    abreLista();
    return true;
}
