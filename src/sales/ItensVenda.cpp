#include "sales/ItensVenda.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "sales/Venda.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <QLocale>
#include <QSqlQuery>
#include <QStringList>

namespace {

const QString kSolicitadoItensVenda = QStringLiteral("SOLICITADO");
const QString kEntregueItensVenda = QStringLiteral("ENTREGUE");

QString estoqueInsuficienteItensVenda(const QString& sDescr)
{
    return s("A quantidade disponível em estoque do produto:\r") + sDescr + QStringLiteral(" ") + s("não é suficiente.");
}

// The line total: quantity x unit value, rounded by the money rule.
TCentavos totalItensVenda(double dQtd, TCentavos uni) { return uni.Vezes(dQtd); }

// tot x des / base in whole cents, the half away from zero.
TCentavos parteItensVenda(TCentavos tot, TCentavos des, TCentavos base)
{
    const __int128 num = static_cast<__int128>(tot.Centavos()) * des.Centavos();
    const __int128 den = base.Centavos();
    const bool neg = (num < 0) != (den < 0);
    const __int128 a = num < 0 ? -num : num;
    const __int128 b = den < 0 ? -den : den;
    const qint64 q = static_cast<qint64>((2 * a + b) / (2 * b));
    return TCentavos::DeCentavos(neg ? -q : q);
}

} // namespace

bool LeQtdeCodigo(const QString& sTexto, QString& sQtd, QString& sBusca)
{
    const qsizetype estrela = sTexto.indexOf(QLatin1Char('*'));
    if (estrela < 0) {
        sQtd = QStringLiteral("1");
        sBusca = sTexto.trimmed();
        return true;
    }
    sQtd = sTexto.left(estrela).trimmed();
    sBusca = sTexto.mid(estrela + 1).trimmed();
    return !sQtd.isEmpty();
}

QString NumeroItemVenda(int n) { return n < 100 ? QString::number(n).rightJustified(3, QLatin1Char('0')) : QString::number(n); }

bool PedeDescricaoQtdAvulso(TDMPrincipal& principal, QString& sDescr, QString& sQtd)
{
    const std::optional<QString> sInformada = Janelas::AbreEscolha(QStringLiteral("TfrmInfoDescProd"), principal, nullptr).Escolha<QString>();
    if (!sInformada)
        return false;
    sDescr = *sInformada;
    if (sDescr.trimmed().isEmpty()) {
        principal.Mensagens().Aviso(s("A descrição deve ser informada."), kAviso);
        return false;
    }
    sQtd = QStringLiteral("1");
    if (!principal.Mensagens().InformeQtd(principal, sQtd)) {
        principal.Mensagens().Aviso(s("A quantidade deve ser informada."), kAviso);
        return false;
    }
    return true;
}

bool PedeValorAvulso(TDMPrincipal& principal, const QString& sAviso, TCentavos& valor)
{
    double dValor = 0;
    if (!principal.Mensagens().InformeValorCancelavel(principal, 0, dValor) || !TCentavos::DeReais(dValor).Positivo()) {
        principal.Mensagens().Aviso(sAviso, kAviso);
        return false;
    }
    valor = TCentavos::DeReais(dValor);
    return true;
}

bool LeQuantidadeVenda(IMensagens& msg, const QString& sQtd, double& dQtd)
{
    double d = 0;
    qint64 milesimos = 0;
    if (!Texto::LeNumero(sQtd.trimmed(), d) || !Colunas::Escalado(d, 3, milesimos) || milesimos < kQtdMinimaVendaMilesimos
        || milesimos > kQtdMaximaVendaMilesimos) {
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        msg.Aviso(s("Quantidade inválida! A QUANTIDADE deve ser um número entre %1 e %2.")
                      .arg(br.toString(kQtdMinimaVendaMilesimos / 1000.0, 'f', 3), br.toString(kQtdMaximaVendaMilesimos / 1000.0, 'f', 3)),
                  kAviso);
        return false;
    }
    dQtd = static_cast<double>(milesimos) / 1000.0; // what the three decimals of the column keep
    return true;
}

bool ValorUnitarioVendaAceito(IMensagens& msg, TCentavos valor)
{
    if (valor.Positivo())
        return true;
    msg.Aviso(s("Valor unitário inválido! O VALOR UNITÁRIO deve ser maior que zero (no mínimo %1).")
                  .arg(TCentavos::DeCentavos(1).Texto()),
              kAviso);
    return false;
}

TItensVenda::TItensVenda(TDMPrincipal& principal, TVenda& venda) : m_p(principal), m_v(venda)
{
    AbreLocalizador = [this](const QString& sPesq) {
        return Janelas::AbreEscolha(QStringLiteral("TFrmPesqProdGeral"), m_p, nullptr,
                                    {{"sPesq", sPesq}, {"bFiltraValor", true}, {"bFiltraDestinacao", true}})
            .Escolhidos<TProdutoEscolhido>();
    };
}

void TItensVenda::LeDireitos()
{
    bAltQtdPc = m_p.TemAutorizacaoAcesso(136);
    bAltValorPc = m_p.TemAutorizacaoAcesso(137);
    bDiminuiValor = bAltValorPc && m_p.TemAutorizacaoAcesso(191);
}

void TItensVenda::Abre()
{
    m_linhas.clear();
    if (!m_v.TemVenda())
        return;
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT I.*, P.CM_LOC_EST LOCALMANUAL, L.CM_DES_CRI LOCALAUTO, "
                       "(SELECT FIRST 1 S.CM_TIPO FROM TAB_SOLI_ESTOQUE S WHERE S.CM_COD_VND = I.CM_COD_VND AND S.CM_COD_PK = "
                       "I.CM_COD_ITE_VND AND S.CM_TIP_ORIG = 'VENDA' ORDER BY S.CM_COD_SOLI_ESTOQUE DESC) STATUS "
                       "FROM TAB_ITE_VND I LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST "
                       "LEFT JOIN TAB_LOCAL_PROD L ON L.CM_COD_LOCAL = P.CM_COD_LOC WHERE I.CM_COD_VND = ? ORDER BY I.CM_COD_ITE_VND")
            + (bDecrescente ? QStringLiteral(" DESC") : QString()),
        {m_v.Codigo()});
    while (q.next())
        m_linhas << q.record();
}

QString TItensVenda::StatusSolicitacao(int iCodIte)
{
    const QVariant v = Sql::Primeiro(m_p.DBAUTO(),
                                     QStringLiteral("SELECT FIRST 1 CM_TIPO FROM TAB_SOLI_ESTOQUE WHERE CM_COD_PK = ? AND CM_TIP_ORIG = 'VENDA' "
                                                    "ORDER BY CM_COD_SOLI_ESTOQUE DESC"),
                                     {iCodIte});
    return v.isValid() && !v.isNull() ? v.toString().trimmed() : QStringLiteral("NAO CONSTA");
}

bool TItensVenda::podeMudar()
{
    sCampoFoco.clear();
    if (!m_v.TemVenda() || !m_v.PodeAlterarVenda(m_v.Codigo()))
        return false;
    // During a correction the lines stay as they are.
    return !m_v.Corrigindo(m_v.Codigo());
}

bool TItensVenda::leQuantidade(const QString& sQtd, double& dQtd)
{
    if (LeQuantidadeVenda(m_p.Mensagens(), sQtd, dQtd))
        return true;
    sCampoFoco = QStringLiteral("EdtPesq");
    return false;
}

bool TItensVenda::bloqueiaEstoque()
{
    // A quote holds no stock: short stock is only asked about.
    if (m_v.EhOrcamento())
        return false;
    m_p.AbreCfgGer();
    return Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_VND_BAL_PROD_DISP")));
}

bool TItensVenda::solicitacaoAtiva(int iCodIte, const char* sAcao)
{
    const QString st = StatusSolicitacao(iCodIte);
    if (st != kSolicitadoItensVenda && st != kEntregueItensVenda)
        return false;
    m_p.Mensagens().Aviso(s("Você não pode %1 produtos com solicitação ao estoque.\rMarque a solicitação como DEVOLVIDO ou apague a "
                            "solicitação antes de %1 esse produto.")
                              .arg(s(sAcao)),
                          kAviso);
    return true;
}

bool TItensVenda::linhaDoMenu(int iCodIte, int iDireito)
{
    if (!podeMudar())
        return false;
    if (iCodIte <= 0) {
        m_p.Mensagens().Informacao(s("Nenhum produto selecionado."), kInformacao);
        return false;
    }
    return m_p.TemAutorizacao(iDireito);
}

bool TItensVenda::gravaLinhaNova(int iCodEst, const QVariant& codigo, const QString& sDescr, const QVariant& unid, double dQtd, TCentavos uni)
{
    const int iCodVnd = m_v.Codigo();
    const int iCod = m_p.Incrementa(QStringLiteral("TAB_ITE_VND"), QStringLiteral("CM_COD_ITE_VND"));
    if (iCod < 1) {
        m_p.Mensagens().Aviso(s("Não foi possível incluir o produto. Tente novamente."), kAviso);
        return false;
    }
    const int n = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {iCodVnd}).toInt();
    const int fun = m_v.Valor(QStringLiteral("CM_COD_FUN")).toInt();
    Sql::Consulta(m_p.DBAUTO(),
                  QStringLiteral("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, "
                                 "CM_UNI_ADE, CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_VAL_DES, CM_TIP, CM_COD_FUN, "
                                 "CM_QTD_CAN, CM_COD_FOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, 0, -1)"),
                  {iCod, iCodVnd, NumeroItemVenda(n + 1), iCodEst, codigo, sDescr, unid, dQtd, uni.ParaColuna(),
                   totalItensVenda(dQtd, uni).ParaColuna(), m_v.EhOrcamento() ? QStringLiteral("OC") : QStringLiteral("RS"),
                   fun > 0 ? fun : -1});
    return true;
}

void TItensVenda::depoisDaLinha()
{
    RecalcLiqPc();
    m_v.Rele();
    Abre();
}

// ---- inclusion ----------------------------------------------------------------------------------

TItensVenda::TPesquisa TItensVenda::Pesquisa(const QString& sTexto)
{
    sCampoFoco.clear();
    if (sTexto.trimmed().isEmpty() || !m_v.TemVenda())
        return TPesquisa::Parada;
    if (!m_v.PodeAlterarVenda(m_v.Codigo()) || m_v.Corrigindo(m_v.Codigo()))
        return TPesquisa::Parada;
    QString sQtd, sBusca;
    if (!LeQtdeCodigo(sTexto.toUpper(), sQtd, sBusca)) {
        m_p.Mensagens().Aviso(s("Ao usar o \"*\" você deverá digitar antes, uma quantidade."), kAviso);
        sCampoFoco = QStringLiteral("EdtPesq");
        return TPesquisa::Recusada;
    }
    if (sBusca.isEmpty())
        return TPesquisa::Parada;
    // Compared in capitals over the upper-cased indexes, the text always bound.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 2 CM_COD_EST FROM TAB_CAD_PROD WHERE CM_DESTINACAO = 'VENDA' AND "
                                               "(CM_STA_TUS IS NULL OR CM_STA_TUS <> 'IN') AND "
                                               "(UPPER(CM_DES_PROD) STARTING WITH ? OR UPPER(CM_COD_ORG) STARTING WITH ? OR "
                                               "UPPER(CM_COD_AUT) STARTING WITH ? OR UPPER(CM_COD_FOR) STARTING WITH ? OR "
                                               "UPPER(CM_COD_AUT_LMP) STARTING WITH ? OR UPPER(CM_COD_FOR_LMP) STARTING WITH ? OR "
                                               "UPPER(CM_COD_BAR) STARTING WITH ?) ORDER BY CM_DES_PROD"),
                                {sBusca, sBusca, sBusca, sBusca, sBusca, sBusca, sBusca});
    QList<int> achados;
    while (q.next())
        achados << q.value(0).toInt();
    if (achados.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum produto encontrado."), kAviso);
        sCampoFoco = QStringLiteral("EdtPesq");
        return TPesquisa::Nenhum;
    }
    if (achados.size() == 1) {
        IncluiItem(sQtd, achados.first());
        sCampoFoco = QStringLiteral("EdtPesq");
        return TPesquisa::Incluido;
    }
    AddItemLista(AbreLocalizador(sBusca));
    return TPesquisa::Lista;
}

void TItensVenda::AddItemLista(const QList<TProdutoEscolhido>& escolhidos)
{
    for (const TProdutoEscolhido& e : escolhidos)
        IncluiItem(e.sQtd, e.iCodEst);
}

bool TItensVenda::IncluiItem(const QString& sQtd, int iCodEst) { return incluiProduto(sQtd, iCodEst, nullptr); }

bool TItensVenda::IncluiItemKitCad(const QString& sQtd, int iCodEst, TCentavos valor, bool bAtuVal)
{
    return incluiProduto(sQtd, iCodEst, bAtuVal ? nullptr : &valor);
}

bool TItensVenda::incluiProduto(const QString& sQtd, int iCodEst, const TCentavos* valor)
{
    double dQtd = 0;
    // The finder, the kit picker or a prompt may have stayed open while another station sent
    // the sale on or converted the quote: asked again now, and the row taken below.
    if (!m_v.TemVenda() || !leQuantidade(sQtd, dQtd) || !podeMudar())
        return false;
    const QSqlRecord prod = [&] {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_COD_AUT, CM_COD_FOR, CM_UNI_DAD, CM_DES_PROD, CM_VAL_VND, CM_VAL_VRJ, CM_QTD_DSP "
                                                   "FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                    {iCodEst});
        return q.next() ? q.record() : QSqlRecord();
    }();
    if (prod.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum produto encontrado."), kAviso);
        return false;
    }
    const QString sDescr = prod.value(QStringLiteral("CM_DES_PROD")).toString();
    const bool bloqueia = bloqueiaEstoque();
    if (prod.value(QStringLiteral("CM_QTD_DSP")).toDouble() < dQtd) {
        if (bloqueia) {
            m_p.Mensagens().Aviso(estoqueInsuficienteItensVenda(sDescr), kAviso);
            return false;
        }
        if (!m_p.Mensagens().Pergunta(estoqueInsuficienteItensVenda(sDescr) + QStringLiteral("\r") + s("Deseja continuar?"), kPergunta))
            return false;
    }
    const int iCodVnd = m_v.Codigo();
    QSqlQuery linha = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT FIRST 1 CM_COD_ITE_VND, CM_QTD_ITE, CM_VAL_UNI FROM TAB_ITE_VND "
                                                   "WHERE CM_COD_VND = ? AND CM_COD_EST = ? ORDER BY CM_COD_ITE_VND"),
                                    {iCodVnd, iCodEst});
    const bool junta = iCodEst > 0 && linha.next();
    if (junta) {
        const QString st = StatusSolicitacao(linha.value(0).toInt());
        if (st == kSolicitadoItensVenda || st == kEntregueItensVenda) {
            m_p.Mensagens().Aviso(s("O produto a ser incluído já consta na VENDA como ") + st + s(". Portanto não será incluído.") + QStringLiteral("\r")
                                      + s("Marque a solicitação como DEVOLVIDO ou apague a solicitação antes de incluir esse produto na VENDA."),
                                  kAviso);
            return false;
        }
    }
    try {
        TUnitOfWork u(m_p.DBAUTO());
        if (!m_v.TomaDocumento())
            return false;
        if (junta) {
            // The line keeps its own unit value, whatever the price table says now.
            const double dNova = linha.value(1).toDouble() + dQtd;
            const TCentavos uni = TCentavos::DeColuna(linha.value(2));
            Sql::Consulta(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_ITE_VND SET CM_QTD_ITE = ?, CM_VAL_TOT = ?, CM_QTD_CAN = COALESCE(CM_QTD_CAN, 0) "
                                         "WHERE CM_COD_ITE_VND = ?"),
                          {dNova, totalItensVenda(dNova, uni).ParaColuna(), linha.value(0)});
        } else {
            m_p.AbreCfgGer();
            const bool fab = m_p.QryCfgGer.Texto(QStringLiteral("CM_CMP_BUS")).trimmed() == QLatin1String("FAB");
            const TCentavos uni = valor ? *valor
                                        : TCentavos::DeColuna(prod.value(m_v.Texto(QStringLiteral("CM_TIP_VRJ")).trimmed() == QLatin1String("S")
                                                                             ? QStringLiteral("CM_VAL_VRJ")
                                                                             : QStringLiteral("CM_VAL_VND")));
            if (!gravaLinhaNova(iCodEst, prod.value(fab ? QStringLiteral("CM_COD_FOR") : QStringLiteral("CM_COD_AUT")), sDescr,
                                prod.value(QStringLiteral("CM_UNI_DAD")), dQtd, uni.Negativo() ? TCentavos() : uni))
                return false;
        }
        // The reservation is made and the product row held: read again, two stations never both
        // take the last unit.
        if (bloqueia
            && Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst}).toDouble() < 0) {
            m_p.Mensagens().Aviso(estoqueInsuficienteItensVenda(sDescr), kAviso);
            return false;
        }
        TVenda::GravaTotal(m_p, iCodVnd);
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    depoisDaLinha();
    return true;
}

bool TItensVenda::IncluiItemKit(const QString& sQtd, const QString& sDescr, TCentavos valor)
{
    double dQtd = 0;
    if (!m_v.TemVenda() || !leQuantidade(sQtd, dQtd) || !podeMudar())
        return false;
    const TCentavos uni = valor.Negativo() ? TCentavos() : valor;
    const int iCodVnd = m_v.Codigo();
    try {
        TUnitOfWork u(m_p.DBAUTO());
        if (!m_v.TomaDocumento() || !gravaLinhaNova(-1, QStringLiteral(""), sDescr.left(120), QStringLiteral("UN"), dQtd, uni))
            return false;
        TVenda::GravaTotal(m_p, iCodVnd);
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    depoisDaLinha();
    return true;
}

bool TItensVenda::IncluiAvulso()
{
    QString sDescr, sQtd;
    if (!podeMudar() || !PedeDescricaoQtdAvulso(m_p, sDescr, sQtd))
        return false;
    m_p.dValorInformado = 0;
    TCentavos valor;
    if (!PedeValorAvulso(m_p, s("O valor de um produto avulso deve ser maior que zero."), valor))
        return false;
    return IncluiItemKit(sQtd, sDescr, valor);
}

// ---- changes ----------------------------------------------------------------------------------------

bool TItensVenda::AlteraQuantidade(int iCodIte, const QString& sQtd)
{
    if (!podeMudar() || solicitacaoAtiva(iCodIte, "alterar"))
        return false;
    QSqlQuery l = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_QTD_ITE, CM_VAL_UNI, CM_COD_EST, CM_DES_ITE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ? AND CM_COD_VND = ?"),
                                {iCodIte, m_v.Codigo()});
    if (!l.next())
        return false;
    double dQtd = 0;
    if (!leQuantidade(sQtd, dQtd))
        return false;
    const double dAnt = l.value(0).toDouble();
    const TCentavos uni = TCentavos::DeColuna(l.value(1));
    const int iCodEst = l.value(2).toInt();
    const QString sDescr = l.value(3).toString();
    const bool bloqueia = bloqueiaEstoque();
    QString sAviso;
    auto grava = [&](double q) {
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_ITE_VND SET CM_QTD_ITE = ?, CM_VAL_TOT = ?, CM_QTD_CAN = COALESCE(CM_QTD_CAN, 0) WHERE CM_COD_ITE_VND = ?"),
                      {q, totalItensVenda(q, uni).ParaColuna(), iCodIte});
        TVenda::GravaTotal(m_p, m_v.Codigo());
    };
    // What the line goes back to when the stock does not cover it: the kept quantity while the
    // stock still covers that, else 0.
    auto volta = [&](double dDsp, bool& zerou) {
        zerou = dAnt > 0 && !(dQtd + dDsp >= dAnt);
        return dAnt > 0 && !zerou ? dAnt : 0.0;
    };
    double dDsp = 0;
    try {
        TUnitOfWork u(m_p.DBAUTO());
        grava(dQtd);
        dDsp = iCodEst > 0 ? Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst}).toDouble()
                           : 0;
        if (bloqueia && dDsp < 0 && dQtd > 0) {
            bool zerou = false;
            const double dVolta = volta(dDsp, zerou);
            sAviso = estoqueInsuficienteItensVenda(sDescr) + QStringLiteral("\r") + s("Existem apenas:") + QStringLiteral("\r")
                + Texto::FloatToStr(dQtd + dDsp) + QStringLiteral(" ") + s("disponível");
            if (zerou)
                sAviso += QStringLiteral("\r") + s("ATENÇÃO !!!!!") + QStringLiteral("\r")
                    + s("A quantidade será zerada, pois a quantidade disponível não é o suficiente para voltar a quantidade anterior.")
                    + QStringLiteral("\r") + s("QUANTIDADE ANTERIOR:") + Texto::FormatFloat(QStringLiteral("#0.00"), dAnt);
            grava(dVolta);
        }
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    if (!sAviso.isEmpty()) {
        m_p.Mensagens().Aviso(sAviso, kAviso);
    } else if (!bloqueia && !m_v.EhOrcamento() && dDsp < 0 && dQtd > 0 && iCodEst > 0
               && !m_p.Mensagens().Pergunta(estoqueInsuficienteItensVenda(sDescr) + QStringLiteral("\r") + s("Deseja continuar?"), kPergunta)) {
        bool zerou = false;
        const double dVolta = volta(dDsp, zerou);
        if (zerou)
            m_p.Mensagens().Aviso(s("ATENÇÃO !!!!!\rA quantidade será zerada, pois a quantidade disponível não é o suficiente para voltar a "
                                    "quantidade anterior.\rQUANTIDADE ANTERIOR:")
                                      + Texto::FormatFloat(QStringLiteral("#0.00"), dAnt),
                                  kAviso);
        try {
            TUnitOfWork u(m_p.DBAUTO());
            grava(dVolta);
            u.Confirma();
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem());
        }
    }
    depoisDaLinha();
    return sAviso.isEmpty();
}

bool TItensVenda::AlteraValor(int iCodIte, TCentavos valor)
{
    if (!podeMudar() || solicitacaoAtiva(iCodIte, "alterar"))
        return false;
    QSqlQuery l = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_QTD_ITE, CM_VAL_UNI FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ? AND CM_COD_VND = ?"),
                                {iCodIte, m_v.Codigo()});
    if (!l.next())
        return false;
    const TCentavos antes = TCentavos::DeColuna(l.value(1));
    if (!ValorUnitarioVendaAceito(m_p.Mensagens(), valor))
        return false;
    const TCentavos novo = valor;
    if (novo < antes && !bDiminuiValor && !m_p.TemAutorizacao(191)) {
        m_p.Mensagens().Aviso(s("Sem autorização para diminuir o valor do produto."), kAviso);
        return false;
    }
    try {
        TUnitOfWork u(m_p.DBAUTO());
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_ITE_VND SET CM_VAL_UNI = ?, CM_VAL_TOT = ? WHERE CM_COD_ITE_VND = ?"),
                      {novo.ParaColuna(), totalItensVenda(l.value(0).toDouble(), novo).ParaColuna(), iCodIte});
        TVenda::GravaTotal(m_p, m_v.Codigo());
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    depoisDaLinha();
    return true;
}

bool TItensVenda::AlterarQuantidade(int iCodIte)
{
    if (!linhaDoMenu(iCodIte, 136))
        return false;
    QString sQtd = QStringLiteral("1");
    if (!m_p.Mensagens().InformeQtd(m_p, sQtd))
        return false;
    if (!AlteraQuantidade(iCodIte, sQtd))
        return false;
    m_p.Mensagens().Informacao(s("Quantidade alterada com sucesso."), kInformacao);
    return true;
}

bool TItensVenda::AlterarValorUnitario(int iCodIte)
{
    if (!linhaDoMenu(iCodIte, 137))
        return false;
    const TCentavos atual = TCentavos::DeColuna(
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_VAL_UNI FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ?"), {iCodIte}));
    double dValor = 0;
    // Esc or the close box leaves the value as it was; a value typed is held to the rule.
    if (!m_p.Mensagens().InformeValorCancelavel(m_p, atual.Reais(), dValor))
        return false;
    const TCentavos novo = TCentavos::DeReais(dValor);
    if (!AlteraValor(iCodIte, novo))
        return false;
    const TCentavos gravado = TCentavos::DeColuna(
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_VAL_UNI FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ?"), {iCodIte}));
    if (gravado == novo)
        m_p.Mensagens().Informacao(s("Valor alterado com sucesso."), kInformacao);
    return true;
}

bool TItensVenda::Remove(int iCodIte)
{
    if (!podeMudar())
        return false;
    const QVariant descr = iCodIte > 0 ? Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_ITE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ? AND CM_COD_VND = ?"),
                                                       {iCodIte, m_v.Codigo()})
                                       : QVariant();
    if (!descr.isValid()) {
        m_p.Mensagens().Informacao(m_v.EhOrcamento() ? s("Nenhum produto para ser removido do ORÇAMENTO.")
                                                     : s("Nenhum produto para ser removido da VENDA."),
                                   kInformacao);
        return false;
    }
    if (!m_p.Mensagens().Pergunta((m_v.EhOrcamento() ? s("Deseja  remover o produto:\r") : s("Deseja remover o produto:\r")) + descr.toString()
                                      + QStringLiteral("?"),
                                  kPergunta))
        return false;
    if (!m_p.TemAutorizacao(135))
        return false;
    if (!podeMudar() || solicitacaoAtiva(iCodIte, "excluir"))
        return false;
    try {
        TUnitOfWork u(m_p.DBAUTO());
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ?"), {iCodIte});
        TVenda::GravaTotal(m_p, m_v.Codigo());
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    m_p.Mensagens().Informacao(s("Produto removido com sucesso."), kInformacao);
    depoisDaLinha();
    return true;
}

bool TItensVenda::AlternaTabela()
{
    if (!podeMudar())
        return false;
    if (!m_p.TemAutorizacao(215)) {
        m_p.Mensagens().Aviso(s("Sem autorização para alterar TABLE DE PREÇO DOS PRODUTOS."), kAviso);
        return false;
    }
    const bool paraVarejo = m_v.Texto(QStringLiteral("CM_TIP_VRJ")).trimmed() != QLatin1String("N");
    const QString pergunta = m_v.EhOrcamento()
        ? (paraVarejo ? s("Ao alterar a tabela de preços para: VENDA(VAREJO) o valor dos produtos do ORÇAMENTO serão atualizados.\r"
                          "Deseja alterar a tabela de preços do ORÇAMENTO?")
                      : s("Ao alterar a tabela de preços para: VENDA 2(ATACADO) o valor dos produtos do ORÇAMENTO serão atualizados.\r"
                          "Deseja alterar a tabela de preços do ORÇAMENTO?"))
        : paraVarejo
        ? s("Ao alterar a tabela de preços para: VENDA(VAREJO) - o valor dos produtos da venda serão atualizados.\rDeseja alterar a "
            "tabela de preços da venda?")
        : s("Ao alterar a tabela de preços para: VENDA 2(ATACADO) - o valor dos produtos da venda serão atualizados.\rDeseja alterar "
            "a tabela de preços da venda?");
    if (!m_p.Mensagens().Pergunta(pergunta, kPergunta))
        return false;
    const QString coluna = paraVarejo ? QStringLiteral("CM_VAL_VND") : QStringLiteral("CM_VAL_VRJ");
    QStringList avulsos;
    try {
        // The table and every line's value change together, or nothing does.
        TUnitOfWork u(m_p.DBAUTO());
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_VND_BAL SET CM_TIP_VRJ = ? WHERE CM_COD_VND = ?"),
                      {paraVarejo ? QStringLiteral("N") : QStringLiteral("S"), m_v.Codigo()});
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT I.CM_COD_ITE_VND, I.CM_QTD_ITE, I.CM_COD_ITE, I.CM_DES_ITE, P.") + coluna
                                        + QStringLiteral(", P.CM_COD_EST FROM TAB_ITE_VND I LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST "
                                                         "WHERE I.CM_COD_VND = ? ORDER BY I.CM_COD_ITE_VND"),
                                    {m_v.Codigo()});
        struct TLinhaPreco {
            int iCod;
            double dQtd;
            TCentavos uni;
        };
        QList<TLinhaPreco> linhas;
        while (q.next()) {
            if (q.value(5).isNull()) {
                avulsos << s("O produto:\r") + q.value(2).toString() + QStringLiteral("\r") + q.value(3).toString() + QStringLiteral("\r")
                        + s("Não foi localizado no cadastro. Portanto seu valor não foi atualizado.");
                continue;
            }
            linhas.append({q.value(0).toInt(), q.value(1).toDouble(), TCentavos::DeColuna(q.value(4))});
        }
        for (const TLinhaPreco& l : std::as_const(linhas)) {
            if (solicitacaoAtiva(l.iCod, "alterar"))
                return false; // the unit rolls back: the table stays as it was
            const TCentavos uni = l.uni.Negativo() ? TCentavos() : l.uni;
            Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_ITE_VND SET CM_VAL_UNI = ?, CM_VAL_TOT = ? WHERE CM_COD_ITE_VND = ?"),
                          {uni.ParaColuna(), totalItensVenda(l.dQtd, uni).ParaColuna(), l.iCod});
        }
        TVenda::GravaTotal(m_p, m_v.Codigo());
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    for (const QString& a : std::as_const(avulsos))
        m_p.Mensagens().Aviso(a, kAviso);
    depoisDaLinha();
    return true;
}

void TItensVenda::RecalcLiqPc()
{
    if (!m_v.TemVenda())
        return;
    const int iCodVnd = m_v.Codigo();
    try {
        TUnitOfWork u(m_p.DBAUTO());
        const TCentavos des = TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_VAL_DES FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCodVnd}));
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_ITE_VND, CM_VAL_TOT, CM_VAL_LIQ FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {iCodVnd});
        struct TLiq {
            int iCod;
            TCentavos tot, liq;
        };
        QList<TLiq> linhas;
        TCentavos totProd;
        while (q.next()) {
            linhas.append({q.value(0).toInt(), TCentavos::DeColuna(q.value(1)), TCentavos::DeColuna(q.value(2))});
            totProd += linhas.last().tot;
        }
        for (const TLiq& l : std::as_const(linhas)) {
            TCentavos liq;
            if (l.tot > TCentavos())
                liq = totProd == TCentavos() ? l.tot : l.tot - parteItensVenda(l.tot, des, totProd);
            if (liq != l.liq || l.liq == TCentavos())
                Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_ITE_VND SET CM_VAL_LIQ = ? WHERE CM_COD_ITE_VND = ?"), {liq.ParaColuna(), l.iCod});
        }
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

void TItensVenda::Localizacao(int iCodIte)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT P.CM_COD_EST, P.CM_COD_LOC, P.CM_LOC_EST, L.CM_DES_CRI, I.CM_DES_ITE FROM TAB_ITE_VND I "
                                               "LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST "
                                               "LEFT JOIN TAB_LOCAL_PROD L ON L.CM_COD_LOCAL = P.CM_COD_LOC WHERE I.CM_COD_ITE_VND = ?"),
                                {iCodIte});
    if (iCodIte <= 0 || !q.next()) {
        m_p.Mensagens().Informacao(s("Nenhum produto selecionado."), kInformacao);
        return;
    }
    if (q.value(0).isNull()) {
        m_p.Mensagens().Informacao(s("Esse produto não está cadastrado no estoque, portanto, não possui uma localização."), kInformacao);
        return;
    }
    m_p.AbreCfgGer();
    const bool automatica = m_p.QryCfgGer.Texto(QStringLiteral("CM_TIP_LOCAL")).trimmed() == QLatin1String("AT");
    const QString local = automatica ? (q.value(1).toInt() < 1 ? QString() : q.value(3).toString()) : q.value(2).toString();
    if (local.trimmed().isEmpty()) {
        m_p.Mensagens().Informacao(s("A localização desse produto não está definida no estoque."), kInformacao);
        return;
    }
    m_p.Mensagens().Informacao(s("O produto: ") + q.value(4).toString() + QStringLiteral("\r") + s("Está localizado no: ") + local, kInformacao);
}
