#include "sales/Venda.h"
#include "sales/VendaNaJanela.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/TipoFatura.h"
#include "core/Utf8.h"
#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "posting/Querys1.h"
#include "context/DMPrincipal.h"
#include "context/Rascunhos.h"

#include <QCoreApplication>
#include <QList>
#include <QSqlQuery>
#include <QStringList>

namespace {

const QString kCodVndVenda = QStringLiteral("CM_COD_VND");
const QString kNumVndVenda = QStringLiteral("CM_NUM_ORC");
const QString kTipoVendaVenda = QStringLiteral("VENDA");

TVenda::TTextosPartes textosPartesVenda()
{
    TVenda::TTextosPartes t;
    t.sSalvarAntes = s("Antes de utilizar essa função é necessário salvar a VENDA. Deseja salvar agora?");
    t.sSalvarAntesNome = s("Antes de utilizar essa função, é necessário salvar a VENDA. Deseja salvar agora?");
    t.sBloqueadoDefinir = s("O cliente selecionado está bloqueado. O cliente da VENDA não foi definido.");
    t.sDefinido = s("Cliente da VENDA definido com sucesso.");
    t.sPerguntaTransferir = s("Deseja transferir essa VENDA para outro cliente?");
    t.sBloqueadoTransferir = s("O cliente selecionado está bloqueado. A VENDA não foi transferida.");
    t.sTransferido = s("A VENDA foi transferida com sucesso.");
    t.sPerguntaRemover = s("Deseja remover o cliente dessa VENDA?");
    t.sRemovido = s("O cliente da VENDA foi removido com sucesso.");
    t.sPerguntaNome = s("Deseja atualizar o nome do cliente na VENDA conforme o cadastro?");
    t.sNomeDiferente = s("O NOME do cliente na VENDA está diferente do NOME no cadastro.\rDeseja atualizar o NOME do cliente na VENDA?");
    t.sComoAlterarNome = s("Para alterar o nome do cliente na VENDA.\r"
                           "1 - Acesse o cadastro do cliente utilizado na VENDA.\r"
                           "2 - Altere o nome no cadastro. Salve a alteração.\r"
                           "3 - Acesse a VENDA na qual deseja alterar o nome.\r"
                           "4 - Clique no botão ao lado direito do campo: CÓDIGO - do cliente.\r"
                           "5 - Siga as demais instruções.");
    t.sEventoTransferiu = s("Transferiu VENDA de: ");
    t.sEventoNome = s("Alterou nome cliente da VENDA de: ");
    t.sTextoLog = s("VENDA nr-");
    t.sNenhumRepresentante = s("Nenhum REPRESENTANTE selecionado para ser removido.");
    t.sPerguntaRepresentante = s("Deseja remover o REPRESENTANTE selecionado da VENDA?");
    t.sNenhumEntregador = s("Nenhum ENTREGADOR informado.");
    t.sPerguntaEntregador = s("Deseja remover o ENTREGADOR informado?");
    t.sEntregadorInexistente = s("Nenhum ENTREGADOR cadastrado com esse código.");
    t.sEntregadorInativo = s("O código de ENTREGADOR informado se econtra: INATIVO. ENTREGADOR não foi selecionado.");
    return t;
}

} // namespace

TVenda::TVenda(TDMPrincipal& principal)
    : TVenda(principal, kTipoVendaVenda,
             {s("Existe uma VENDA sendo feita. Salve ou cancele essa VENDA antes de utilizar essa função."), s("VENDA não encontrada."),
              s("Salve as alterações na VENDA antes de fazer uma pesquisa."),
              s("Não é possivel cancelar essa VENDA pois ela já foi salva por outro usuário."),
              s("Ao cancelar uma VENDA que não foi salva. Todos os dados digitados para a VENDA serão PERDIDOS.\r"
                "Deseja cancelar essa VENDA?"),
              QStringLiteral("CANCELARVENDA"), QStringLiteral("RESP SIM PARA APAGAR VENDA COD:"),
              s("Não existe nenhuma VENDA. Nesse caso, para continuar nessa janela, é necessário criar uma nova VENDA. Deseja criar agora?"),
              false})
{
}

TVenda::TVenda(TDMPrincipal& principal, const QString& sTipo, TTextos textos)
    : m_p(principal), m_sTipo(sTipo), m_textos(std::move(textos)), m_textosPartes(textosPartesVenda())
{
}

bool TVenda::EhOrcamento() const { return m_sTipo != kTipoVendaVenda; }

// ---- the row -----------------------------------------------------------------------------------

bool TVenda::Abre(int iCodVnd) { return poeLinha(leLinha(iCodVnd)); }

// Read before anything shown is dropped: a read the lost connection cuts leaves the window as it
// was, its sale and typed changes still there to save again.
QSqlRecord TVenda::leLinha(int iCodVnd)
{
    if (iCodVnd <= 0)
        return QSqlRecord();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT * FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCodVnd});
    return q.next() ? q.record() : QSqlRecord();
}

bool TVenda::poeLinha(const QSqlRecord& linha)
{
    m_pendentes.clear();
    m_editando = false;
    m_linha = linha;
    bCorrigindo = TemVenda() && Status() == QLatin1String("CORRIGINDO");
    return TemVenda();
}

bool TVenda::Rele() { return Abre(Codigo()); }

int TVenda::Codigo() const { return TemVenda() ? m_linha.value(kCodVndVenda).toInt() : 0; }
int TVenda::Numero() const { return TemVenda() ? m_linha.value(kNumVndVenda).toInt() : 0; }

QVariant TVenda::Valor(const QString& coluna) const
{
    const auto it = m_pendentes.constFind(coluna.toUpper());
    return it != m_pendentes.constEnd() ? *it : m_linha.value(coluna);
}

QString TVenda::Texto(const QString& coluna) const
{
    const QVariant v = Valor(coluna);
    return v.isNull() ? QString() : v.toString();
}

TCentavos TVenda::Centavos(const QString& coluna) const { return TCentavos::DeColuna(Valor(coluna)); }

bool TVenda::Edita()
{
    if (m_editando)
        return true;
    if (!TemVenda())
        return false;
    if (!bReabreVnd && !PodeAlterarVenda(Codigo()))
        return false;
    m_semGuarda = bReabreVnd;
    bReabreVnd = false;
    m_totAnt = m_linha.value(QStringLiteral("CM_VAL_TOT"));
    m_descAnt = m_linha.value(QStringLiteral("CM_VAL_DES"));
    m_entregaAnt = m_linha.value(QStringLiteral("CM_VAL_ENTREGA"));
    m_tabAnt = m_linha.value(QStringLiteral("CM_TIP_VRJ"));
    m_valorAnt = TotProd();
    m_editando = true;
    return true;
}

bool TVenda::DefineCampo(const QString& coluna, const QVariant& valor)
{
    const QString c = coluna.toUpper();
    if (!TemVenda() || !m_linha.contains(c) || c == kCodVndVenda)
        return false;
    if (!Edita())
        return false;
    QVariant v = valor;
    if (!Colunas::Aceita(m_p.Mensagens(), m_p.DBAUTO(), QStringLiteral("TAB_VND_BAL"), c, v))
        return false;
    m_pendentes.insert(c, v);
    return true;
}

void TVenda::DescartaEdicao()
{
    m_pendentes.clear();
    m_editando = false;
}

void TVenda::GravaTotal(TDMPrincipal& principal, int iCodVnd)
{
    TUnitOfWork::Exige(principal.DBAUTO(), "TVenda::GravaTotal");
    // The engine sums the stored line totals in exact decimals.
    Sql::Consulta(principal.DBAUTO(),
                  QStringLiteral("UPDATE TAB_VND_BAL SET CM_VAL_TOT = COALESCE((SELECT SUM(I.CM_VAL_TOT) FROM TAB_ITE_VND I "
                                 "WHERE I.CM_COD_VND = TAB_VND_BAL.CM_COD_VND), 0) - COALESCE(CM_VAL_DES, 0) + "
                                 "COALESCE(CM_VAL_ENTREGA, 0) WHERE CM_COD_VND = ?"),
                  {iCodVnd});
}

bool TVenda::Posta()
{
    if (!TemVenda()) {
        m_p.Mensagens().Aviso(m_textos.sNaoEncontrado, kAviso);
        return false;
    }
    if (bCorrigindo) {
        // A correction changes texts only: the values and the price table stay.
        const bool mudou = Valor(QStringLiteral("CM_VAL_TOT")) != m_totAnt || Valor(QStringLiteral("CM_VAL_DES")) != m_descAnt
            || Valor(QStringLiteral("CM_VAL_ENTREGA")) != m_entregaAnt || Valor(QStringLiteral("CM_TIP_VRJ")) != m_tabAnt;
        if (m_editando && mudou)
            m_p.Mensagens().Aviso(s("Não é possível alterar VALORES ou o CLIENTE DEFINIDO com a opção CORRIGIR. Nesse caso "
                                    "utilize a função de REABRIR."),
                                  kAviso);
        for (const char* c : {"CM_VAL_TOT", "CM_VAL_DES", "CM_VAL_ENTREGA", "CM_TIP_VRJ", "CM_COD_CLI", "CM_NOM_CLI"})
            m_pendentes.remove(QLatin1String(c));
    }
    if (m_pendentes.contains(QStringLiteral("CM_OBS_VND"))) {
        QString obs = m_pendentes.value(QStringLiteral("CM_OBS_VND")).toString();
        obs.remove(QLatin1Char('\t'));
        m_pendentes.insert(QStringLiteral("CM_OBS_VND"), obs);
    }
    // Another station may have sent the sale on since the edit began: the stored status is read
    // again, and typed changes of a sale locked meanwhile are dropped with the notice.
    if (m_editando && !m_semGuarda && !PodeAlterarVenda(Codigo()))
        return false;
    const TCentavos antes = m_editando ? m_valorAnt : TotProd();
    QStringList sets;
    QVariantList valores;
    for (auto it = m_pendentes.constBegin(); it != m_pendentes.constEnd(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        valores << *it;
    }
    const int iCod = Codigo();
    QSqlRecord gravada;
    TCentavos depois;
    try {
        TUnitOfWork u(m_p.DBAUTO());
        if (!sets.isEmpty()) {
            valores << iCod;
            Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_VND_BAL SET ") + sets.join(QStringLiteral(", "))
                              + QStringLiteral(" WHERE CM_COD_VND = ?"),
                          valores);
        }
        if (!bCorrigindo)
            GravaTotal(m_p, iCod);
        // Read back before the commit: once it is made nothing more is asked of the server, so a
        // connection the server's restart takes right after cannot turn a stored change into a
        // failure the user would repeat.
        gravada = leLinha(iCod);
        depois = TotProd();
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    poeLinha(gravada);
    // A products total that fell while the sale was edited asks the discount check.
    if (bVerificaDesconto)
        bVerificaDesconto = false;
    else if (depois < antes)
        bVerificaDesconto = true;
    return true;
}

TCentavos TVenda::TotProd()
{
    if (!TemVenda())
        return TCentavos();
    return TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(),
                                             QStringLiteral("SELECT COALESCE(SUM(CM_VAL_TOT), 0) FROM TAB_ITE_VND WHERE CM_COD_VND = ?"),
                                             {Codigo()}));
}

TCentavos TVenda::Subtotal() const { return Centavos(QStringLiteral("CM_VAL_TOT")) + Centavos(QStringLiteral("CM_VAL_DES")); }

QString TVenda::NomeVendedor()
{
    const int fun = Valor(QStringLiteral("CM_COD_FUN")).toInt();
    const QVariant nome = fun > 0 ? Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"), {fun})
                                  : QVariant();
    return nome.isValid() && !nome.isNull() ? nome.toString().trimmed() : s("Não selecionado");
}

QPair<QString, QString> TVenda::Representante()
{
    const int rep = Valor(QStringLiteral("CM_COD_USR_CLI")).toInt();
    if (rep == -1)
        return {s("O PRÓPRIO"), QStringLiteral("99999999999")};
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_REP, CM_CPF_REP FROM TAB_CAD_REP WHERE CM_COD_CLI = ? AND CM_COD_REP = ?"),
                                {Valor(QStringLiteral("CM_COD_CLI")), rep});
    if (!q.next())
        return {};
    return {q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
}

QString TVenda::NomeEntregador()
{
    const int ent = Valor(QStringLiteral("CM_COD_ENTREGADOR")).toInt();
    const QVariant nome = ent > 0 ? Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_APE_LID FROM TAB_CAD_ENTREGADOR WHERE CM_COD_ENTREGADOR = ?"),
                                                  {ent})
                                  : QVariant();
    return nome.isValid() && !nome.isNull() ? nome.toString().trimmed() : s("Não selecionado");
}

QString TVenda::TabPreco() const
{
    return Texto(QStringLiteral("CM_TIP_VRJ")).trimmed() == QLatin1String("S") ? QStringLiteral("VENDA 2") : QStringLiteral("VENDA");
}

// ---- guards ------------------------------------------------------------------------------------

bool TVenda::StatusFechado(const QString& sStatus)
{
    static const QStringList f = {::Codigo(TStatusDocumento::Cancelada), ::Codigo(TStatusDocumento::Caixa),
                                  ::Codigo(TStatusDocumento::Carteira), ::Codigo(TStatusDocumento::Faturada),
                                  ::Codigo(TStatusDocumento::Quitada)};
    return f.contains(sStatus.trimmed());
}

bool TVenda::PodeAlterarVenda(int iCodVnd)
{
    const QString st = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCodVnd})
                           .toString()
                           .trimmed();
    if (!StatusFechado(st))
        return true;
    m_p.Mensagens().Aviso(s("Essa VENDA está marcada como: ") + st + QStringLiteral(",") + QStringLiteral(" ")
                              + s("Portanto não poderá ser alterada."),
                          kAviso);
    Abre(iCodVnd);
    return false;
}

bool TVenda::TomaDocumento()
{
    const int iCodVnd = Codigo();
    const QString st =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCodVnd}).toString();
    // Held by the update: another station's send or conversion waits for this unit, or wins first.
    if (!StatusFechado(st) && st.trimmed() != TGuardasVenda::kCorrigindo
        && Sql::Consulta(m_p.DBAUTO(),
                      QStringLiteral("UPDATE TAB_VND_BAL SET CM_STA_TUS = CM_STA_TUS WHERE CM_COD_VND = ? AND CM_TIPO = ? AND CM_STA_TUS = ?"),
                      {iCodVnd, m_sTipo, st})
            .numRowsAffected()
        == 1)
        return true;
    m_p.Mensagens().Aviso(s("Esse documento foi alterado em outro computador. Nada foi incluído."), kAviso);
    return false;
}

bool TVenda::PodeDefinirCliente()
{
    const QString st = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {Codigo()})
                           .toString()
                           .trimmed();
    if (st != ::Codigo(TStatusDocumento::Cancelada))
        return true;
    m_p.Mensagens().Aviso(s("Essa VENDA está marcada como: CANCELADA, Portanto não poderá ser alterada."), kAviso);
    return false;
}

bool TVenda::PodeMudarEntregador(bool bRemover, bool& bReabre)
{
    bReabre = true;
    if (bRemover)
        return true;
    const QString st = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {Codigo()})
                           .toString();
    bReabre = StatusFechado(st);
    // Right 217 lets the deliverer be set on a sale already sent on.
    if (bReabre && !m_p.TemAutorizacao(217)) {
        PodeAlterarVenda(Codigo());
        return false;
    }
    return true;
}

bool TVenda::Verificacoes()
{
    m_p.AbreCfgGer();
    const QVariant fun = Valor(QStringLiteral("CM_COD_FUN"));
    if (Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_SEL_FUN_VND_BAL"))) && (fun.isNull() || fun.toInt() <= 0)) {
        m_p.Mensagens().Aviso(s("Necessário selecionar o VENDEDOR."), kAviso);
        sCampoFoco = QStringLiteral("EdtCodVendedor");
        return false;
    }
    const QString st = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {Codigo()})
                           .toString()
                           .trimmed();
    if (st != ::Codigo(TStatusDocumento::EmAberto)) {
        m_p.Mensagens().Informacao(s("Você só pode enviar uma VENDA com a situação: EM ABERTO."), kInformacao);
        return false;
    }
    return true;
}

bool TVenda::Corrigindo(int iCodVnd)
{
    return TGuardasVenda::Corrigindo(m_p, iCodVnd);
}

// ---- navigation ----------------------------------------------------------------------------------

void TVenda::LeLimites()
{
    const bool cli = bSoCliente && TemVenda();
    const QString filtro = cli ? QStringLiteral(" AND CM_COD_CLI = ?") : QString();
    QVariantList v{m_sTipo};
    if (cli)
        v << Valor(QStringLiteral("CM_COD_CLI"));
    auto le = [&](bool bDesc, int& iCod, int& iNum) {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT FIRST 1 CM_COD_VND, CM_NUM_ORC FROM TAB_VND_BAL WHERE CM_TIPO = ? "
                                                   "AND CM_NUM_ORC IS NOT NULL")
                                        + filtro + QStringLiteral(" ORDER BY CM_NUM_ORC") + (bDesc ? QStringLiteral(" DESC") : QString()),
                                    v);
        if (q.next()) {
            iCod = q.value(0).toInt();
            iNum = q.value(1).toInt();
        } else {
            iCod = 0;
            iNum = 0;
        }
    };
    le(false, iMinCod, iMinNum);
    le(true, iMaxCod, iMaxNum);
}

bool TVenda::emAndamentoAviso()
{
    if (!EmAndamento())
        return false;
    m_p.Mensagens().Aviso(m_textos.sEmAndamento, kAviso);
    return true;
}

bool TVenda::abreLimite(bool bPrimeiro)
{
    if (emAndamentoAviso())
        return false;
    const int antes = Codigo();
    LeLimites();
    const int alvo = bPrimeiro ? iMinCod : iMaxCod;
    if (alvo > 0 && Abre(alvo))
        return true;
    Abre(antes);
    return false;
}

bool TVenda::Primeiro() { return abreLimite(true); }
bool TVenda::Ultimo() { return abreLimite(false); }

bool TVenda::abreVizinho(bool bAbaixo)
{
    if (emAndamentoAviso())
        return false;
    LeLimites();
    // The guards compare numbers: keys follow creation, numbers the order sales were saved in.
    const int num = Numero();
    if (bAbaixo ? num <= iMinNum : num >= iMaxNum)
        return false;
    const bool cli = bSoCliente;
    QVariantList v{m_sTipo, num};
    if (cli)
        v << Valor(QStringLiteral("CM_COD_CLI"));
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_COD_VND FROM TAB_VND_BAL WHERE CM_TIPO = ? AND CM_NUM_ORC ")
                                    + (bAbaixo ? QStringLiteral("< ?") : QStringLiteral("> ?"))
                                    + (cli ? QStringLiteral(" AND CM_COD_CLI = ?") : QString()) + QStringLiteral(" ORDER BY CM_NUM_ORC")
                                    + (bAbaixo ? QStringLiteral(" DESC") : QString()),
                                v);
    return q.next() && Abre(q.value(0).toInt());
}

bool TVenda::Anterior() { return abreVizinho(true); }
bool TVenda::Proximo() { return abreVizinho(false); }

bool TVenda::Atualizar()
{
    if (emAndamentoAviso())
        return false;
    const bool ok = Rele();
    LeLimites();
    return ok;
}

bool TVenda::Localiza(const QString& sTexto)
{
    sCampoFoco.clear();
    if (emAndamentoAviso())
        return false;
    if (m_editando) {
        m_p.Mensagens().Aviso(m_textos.sSalveAntesPesquisa, kAviso);
        return false;
    }
    const QString t = sTexto.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok || n <= 0 || n > 2147483647) {
        m_p.Mensagens().Aviso(s("Digite apenas números."), kAviso);
        return false;
    }
    const QVariant cod = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_VND FROM TAB_VND_BAL WHERE CM_NUM_ORC = ? AND CM_TIPO = ?"),
                                       {static_cast<int>(n), m_sTipo});
    if (!cod.isValid()) {
        m_p.Mensagens().Aviso(m_textos.sNaoEncontrado, kAviso);
        sCampoFoco = QStringLiteral("SelecionaNumero");
        return false;
    }
    Abre(cod.toInt());
    LeLimites();
    return true;
}

TVenda::TBotoes TVenda::Botoes() const
{
    TBotoes b;
    const bool naNavegacao = TemVenda() && !m_editando && !EmAndamento();
    b.bNovo = !m_editando && !EmAndamento();
    b.bSalvar = m_editando || EmAndamento();
    b.bCancelar = b.bSalvar;
    // A sale in progress may still be printed; "Atualizar (Rede)" refuses it with its notice.
    b.bImprimir = b.bAtualizar = b.bSoCliente = TemVenda() && !m_editando;
    if (naNavegacao) {
        b.bPrimeiro = b.bAnterior = Numero() > iMinNum;
        b.bUltimo = b.bProximo = Numero() < iMaxNum;
    }
    return b;
}

int TVenda::CodigoFatura()
{
    const QVariant v = Sql::Primeiro(m_p.DBAUTO(),
                                     QStringLiteral("SELECT FIRST 1 CM_COD_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_VND = ? ORDER BY CM_COD_ITEM_FATURA"),
                                     {Codigo()});
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

TVenda::TBotoesStatus TVenda::BotoesStatus()
{
    TBotoesStatus b;
    if (!TemVenda() || iMaxCod == 0)
        return b;
    b.bNotaSemLogin = Texto(QStringLiteral("CM_USER_DESC")).trimmed() == QLatin1String("SEM LOGIN");
    const QString st = Status();
    b.sImagem = st;
    if (st == ::Codigo(TStatusDocumento::EmAberto)) {
        b.bCancelarVenda = b.bReceber = true;
    } else if (st == ::Codigo(TStatusDocumento::Caixa)) {
        b.bCorrigir = true;
    } else if (st == ::Codigo(TStatusDocumento::Carteira)) {
        b.bCorrigir = b.bReabrir = true;
    } else if (st == ::Codigo(TStatusDocumento::Faturada) || st == ::Codigo(TStatusDocumento::Quitada)) {
        b.bCorrigir = b.bVisualizarFatura = true;
        b.bReabrir = TFrmQuerys1(m_p).PodeReabrir(CodigoFatura());
    } else if (st == ::Codigo(TStatusDocumento::Cancelada)) {
        b.bReabrir = true;
    } else if (st == QLatin1String("CORRIGINDO")) {
        b.bConcluirCorrecao = true;
    }
    return b;
}

// ---- new, save, discard ----------------------------------------------------------------------

bool TVenda::Novo()
{
    if (TemVenda() && EmAndamento()) {
        LeLimites();
        if (iMaxCod != 0) {
            m_p.Mensagens().Aviso(m_textos.sEmAndamento, kAviso);
            return false;
        }
        // With no numbered sale at all, the sale in progress shown is the one to go on with.
        return false;
    }
    const QVariant fun = Sql::Primeiro(m_p.DBAUTO(),
                                       QStringLiteral("SELECT FIRST 1 CM_COD_FUN FROM TAB_CAD_FUN WHERE CM_COD_SIS = ? AND CM_DAT_DEM IS NULL "
                                                      "ORDER BY CM_COD_FUN"),
                                       {m_p.iCodLogado});
    const int iCod = m_p.GeraSequence(QStringLiteral("TAB_VND_BAL"), QStringLiteral("GEN_COD_VND"));
    if (iCod < 1) {
        m_p.Mensagens().Aviso(s("Não foi possível salvar o registro. Tente novamente."), kAviso);
        return false;
    }
    QSqlRecord linha;
    try {
        TUnitOfWork u(m_p.DBAUTO());
        Sql::Consulta(m_p.DBAUTO(),
                      QStringLiteral("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_VAL_SINAL, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, "
                                     "CM_COD_USR_CLI, CM_TIPO, CM_TIP_VRJ, CM_DAT_VND, CM_VAL_ENTREGA, CM_VAL_TOT, CM_VAL_DES, "
                                     "CM_COD_SITUACAO, CM_COD_ENTREGADOR, CM_CAIXA_CARTEIRA, CM_COD_FUN, CM_PC_NOVO, CM_PID_NOVO, "
                                     "CM_DAT_VALID) VALUES (?, 0, 1, ?, ?, 1, ?, 'N', ?, 0, 0, 0, ?, -1, -1, ?, ?, ?, ?)"),
                      {iCod, s("BALCÃO"), ::Codigo(TStatusDocumento::EmAberto), m_sTipo, m_p.DataHoraServidor(), SituacaoNova(),
                       fun.isValid() && !fun.isNull() ? fun.toInt() : -1, Rascunhos::Estacao(m_p),
                       static_cast<int>(QCoreApplication::applicationPid()), ValidadeNova()});
        // Read back inside the unit: after the commit nothing is asked of the server, so a cut
        // right after it cannot leave the new sale stored and the window without it.
        linha = leLinha(iCod);
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    return poeLinha(linha);
}

bool TVenda::Salva()
{
    if (!TemVenda()) {
        m_p.Mensagens().Aviso(m_textos.sNaoEncontrado, kAviso);
        return false;
    }
    m_p.AbreCfgGer();
    if (m_p.QryCfgGer.Texto(QStringLiteral("CM_BLOQ_VND_BAL")).trimmed() == QLatin1String("S")
        && Valor(QStringLiteral("CM_COD_CLI")).toInt() == 1) {
        m_p.Mensagens().Aviso(s("Necessário DEFINIR UM CLIENTE, antes de continuar."), kAviso);
        return false;
    }
    TNumeracao n;
    n.sSequencia = QStringLiteral("GEN_NUM_VND");
    n.sSemNumero = s("Não foi possível gerar o número da venda. Tente novamente");
    n.sSalvaPorOutro = s("Essa VENDA já foi salva por outro usuário.");
    n.sJaSalva = s("Essa VENDA já estava salva com o número %1.");
    n.log = [](TDMPrincipal& p, int num, int iCod, const QString& cli) {
        p.RegistraLOG(QStringLiteral("FEZ VENDA"), QStringLiteral("Numero: ") + QString::number(num) + QStringLiteral(" ")
                                                     + QStringLiteral("Cod Venda:") + QString::number(iCod) + QStringLiteral(" ")
                                                     + QStringLiteral("CodCli:") + cli);
    };
    return salvaNumerando(n);
}

bool TVenda::salvaNumerando(const TNumeracao& n)
{
    if (!TemVenda()) {
        m_p.Mensagens().Aviso(m_textos.sNaoEncontrado, kAviso);
        return false;
    }
    if (!Edita())
        return false;
    const int iCod = Codigo();
    if (!EmAndamento())
        return Posta();
    const int num = m_p.GeraSequence(QStringLiteral("TAB_VND_BAL"), n.sSequencia);
    if (num < 1) {
        m_p.Mensagens().Aviso(n.sSemNumero, kAviso);
        return false;
    }
    // What the window shows before the unit: a unit undone gives it all back, the typed changes
    // included, for the user to save again.
    const QSqlRecord linhaAntes = m_linha;
    const QHash<QString, QVariant> pendentesAntes = m_pendentes;
    const bool verificaAntes = bVerificaDesconto, corrigindoAntes = bCorrigindo;
    const int limitesAntes[] = {iMinCod, iMaxCod, iMinNum, iMaxNum};
    bool salvo = false, numerada = false;
    try {
        TUnitOfWork u(m_p.DBAUTO());
        // Numbered once: a station that numbered it first wins, and this one is told.
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("UPDATE TAB_VND_BAL SET CM_NUM_ORC = ? WHERE CM_COD_VND = ? AND CM_NUM_ORC IS NULL "
                                                   "AND CM_TIPO = ?"),
                                    {num, iCod, m_sTipo});
        numerada = q.numRowsAffected() != 1;
        if (!numerada) {
            m_linha.setValue(kNumVndVenda, num);
            const QString cli = Valor(QStringLiteral("CM_COD_CLI")).toString();
            TDMPrincipal* p = &m_p;
            u.AposConfirmar([p, num, iCod, cli, log = n.log] { log(*p, num, iCod, cli); });
            // Posta tells its own refusal; the unit then rolls back with the number. The limits
            // are read inside the unit too: after the commit nothing is asked of the server.
            if (Posta()) {
                LeLimites();
                u.Confirma();
                salvo = true;
            }
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    if (numerada)
        return jaNumerada(iCod, n);
    if (!salvo) {
        m_linha = linhaAntes;
        m_pendentes = pendentesAntes;
        m_editando = true;
        bVerificaDesconto = verificaAntes;
        bCorrigindo = corrigindoAntes;
        iMinCod = limitesAntes[0];
        iMaxCod = limitesAntes[1];
        iMinNum = limitesAntes[2];
        iMaxNum = limitesAntes[3];
        return false;
    }
    return true;
}

// The row has its number already. Stored by this program's own "Novo" (this station, this
// process), it was numbered by an earlier "Salvar" of this window whose reply the server's restart
// took: the sale is saved, the user is told so, and what was typed since is stored with it.
// Numbered elsewhere, it is refused as before.
bool TVenda::jaNumerada(int iCod, const TNumeracao& n)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_NUM_ORC, CM_PC_NOVO, CM_PID_NOVO FROM TAB_VND_BAL WHERE CM_COD_VND = ?"),
                                {iCod});
    const bool propria = q.next() && !q.value(0).isNull() && q.value(1).toString().trimmed() == Rascunhos::Estacao(m_p).trimmed()
        && q.value(2).toLongLong() == QCoreApplication::applicationPid();
    if (!propria) {
        m_p.Mensagens().Aviso(n.sSalvaPorOutro, kAviso);
        Abre(iCod);
        return false;
    }
    const int num = q.value(0).toInt();
    m_linha.setValue(kNumVndVenda, num);
    m_p.Mensagens().Informacao(n.sJaSalva.arg(num), kInformacao);
    if (!Posta())
        return false;
    try {
        LeLimites();
    } catch (const TErroBanco&) {
        // The sale is stored; the navigation's limits are read again at the next move.
    }
    return true;
}

bool TVenda::ApagaEmAndamento(TDMPrincipal& principal, int iCodVnd)
{
    QSqlDatabase db = principal.DBAUTO();
    TUnitOfWork u(db);
    // Claimed first: a sale another station numbered meanwhile stays, whole.
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("UPDATE TAB_VND_BAL SET CM_STA_TUS = CM_STA_TUS WHERE CM_COD_VND = ? AND CM_NUM_ORC IS NULL"),
                                {iCodVnd});
    if (q.numRowsAffected() != 1)
        return false;
    Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {iCodVnd});
    Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_INSUMO_VND WHERE CM_COD_VND = ?"), {iCodVnd});
    if (Sql::ExisteTabela(db, QStringLiteral("TAB_LOG_SITUACAO")))
        Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_LOG_SITUACAO WHERE CM_COD_VND = ?"), {iCodVnd});
    Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_VND_BAL WHERE CM_COD_VND = ? AND CM_NUM_ORC IS NULL"), {iCodVnd});
    u.Confirma();
    return true;
}

int TVenda::ultimaAposApagar()
{
    LeLimites();
    if (iMaxCod > 0 && Abre(iMaxCod))
        return 1;
    if (bSoCliente) {
        bSoCliente = false;
        m_linha = QSqlRecord();
        LeLimites();
        if (iMaxCod > 0 && Abre(iMaxCod))
            return 1;
    }
    m_linha = QSqlRecord();
    return 0;
}

TVenda::TCancela TVenda::Cancela(bool bFechando)
{
    if (!TemVenda())
        return TCancela::Nada;
    const int iCod = Codigo();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_NUM_ORC, CM_TIPO FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCod});
    const bool existe = q.next();
    const bool armazenadaComNumero = existe && !q.value(0).isNull() && q.value(0).toInt() > 0;
    const QString tipo = existe ? q.value(1).toString().trimmed() : QString();
    if (!EmAndamento()) {
        DescartaEdicao();
        Abre(iCod);
        return TCancela::Descartou;
    }
    if (armazenadaComNumero) {
        m_p.Mensagens().Aviso(m_textos.sJaSalvaOutro, QStringLiteral("AVISO"));
        if (tipo == m_sTipo)
            Abre(iCod);
        else
            ultimaAposApagar();
        return TCancela::Descartou;
    }
    if (existe) {
        const int itens = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {iCod}).toInt();
        if (itens > 0 || m_textos.bSemprePerguntaCancelar) {
            if (!m_p.Mensagens().Pergunta(m_textos.sPerguntaCancelar, QStringLiteral("AVISO")))
                return TCancela::Nada;
            m_p.RegistraLOG(m_textos.sEventoCancelar, m_textos.sTextoCancelar + QString::number(iCod));
        }
        try {
            if (!ApagaEmAndamento(m_p, iCod)) {
                m_p.Mensagens().Aviso(m_textos.sJaSalvaOutro, QStringLiteral("AVISO"));
                Abre(iCod);
                return TCancela::Descartou;
            }
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem());
            return TCancela::Nada;
        }
    }
    if (bFechando) {
        m_linha = QSqlRecord();
        return TCancela::Fechar;
    }
    if (ultimaAposApagar())
        return TCancela::Apagou;
    if (m_p.Mensagens().Pergunta(m_textos.sNenhumDocumento, kPergunta)) {
        Novo();
        return TCancela::Apagou;
    }
    return TCancela::Fechar;
}

int TVenda::RemoveAbandonadas(TDMPrincipal& principal, const QString& sTipo)
{
    const QList<Rascunhos::TAbandonado> abandonadas = Rascunhos::Abandonados(
        principal.DBAUTO(),
        QStringLiteral("SELECT CM_COD_VND, CM_PID_NOVO FROM TAB_VND_BAL WHERE CM_NUM_ORC IS NULL "
                       "AND CM_TIPO = ? AND CM_PC_NOVO = ? ORDER BY CM_COD_VND"),
        {sTipo, Rascunhos::Estacao(principal)});
    int removidas = 0;
    for (const Rascunhos::TAbandonado& r : abandonadas) {
        const int iCod = r.iCod;
        try {
            if (!ApagaEmAndamento(principal, iCod))
                continue;
            ++removidas;
            principal.RegistraLOG(QStringLiteral("CANCELARVENDA"),
                                  QStringLiteral("VENDA NAO SALVA DE PROGRAMA ENCERRADO APAGADA COD:") + QString::number(iCod));
        } catch (const TErroBanco& e) {
            principal.RegistraLOG(QStringLiteral("CANCELARVENDA"), e.Mensagem());
        }
    }
    return removidas;
}
