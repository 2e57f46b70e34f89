#include "ui/AcoesLancamento.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "ui/BotoesLancador.h"
#include "ui/FrmFuncoes.h"
#include "context/Escolha.h"
#include "core/FimDoPrograma.h"
#include "core/Mensagens.h"
#include "ui/Estilos.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QScopeGuard>
#include <QHash>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>
#include <QVariant>

#include <memory>

namespace {

// One entry, written as a chain of what it needs.
struct E {
    TAcaoLancamento a;
    E& semCaixa()
    {
        a.bSemCaixa = true;
        return *this;
    }
    E& pre(TPrecondicao p)
    {
        a.precondicao = p;
        return *this;
    }
    E& soServidor(const QString& aviso, bool erro = false)
    {
        a.sSoServidor = aviso;
        a.bSoServidorErro = erro;
        return *this;
    }
    E& porLinha(int tela)
    {
        a.direito = TDireitoItem::PorLinha;
        a.tela = tela;
        return *this;
    }
    E& porDialogo(int tela)
    {
        a.direito = TDireitoItem::PorDialogo;
        a.tela = tela;
        return *this;
    }
    E& itens(QList<TDireitoMenu> d)
    {
        a.direitosItens = std::move(d);
        return *this;
    }
    E& autoriza(int tela)
    {
        a.telaAoClicar = tela;
        return *this;
    }
    E& comMenu(int tag)
    {
        a.iTagMenuJunto = tag;
        return *this;
    }
    E& comBotao(int codigo)
    {
        a.iTagBtnJunto = codigo;
        return *this;
    }
    E& semCodigo()
    {
        a.bSemCodigo = true;
        return *this;
    }
    E& desativaPrincipal()
    {
        a.bDesativaPrincipal = true;
        return *this;
    }
    E& ignoraErros()
    {
        a.bIgnoraErros = true;
        return *this;
    }
    E& antes(std::function<bool(TContextoAbertura&)> f)
    {
        a.antes = std::move(f);
        return *this;
    }
    E& prepara(std::function<void(TContextoAbertura&)> f)
    {
        a.prepara = std::move(f);
        return *this;
    }
    E& depois(std::function<void(TContextoAbertura&)> f)
    {
        a.depois = std::move(f);
        return *this;
    }
    E& sub(const QString& caminho)
    {
        a.sSubmenu = caminho;
        return *this;
    }
    E& separa()
    {
        a.bSeparadorAntes = true;
        return *this;
    }
    E& alternativa(const QString& menu)
    {
        a.menu = menu;
        return *this;
    }
};

E botao(const char* aba, const char* nome, const QString& titulo, int codigo, TTipoAcao tipo, const char* classeOuMenu)
{
    E e;
    e.a.aba = QString::fromLatin1(aba);
    e.a.nome = QString::fromLatin1(nome);
    e.a.titulo = titulo;
    e.a.codigo = codigo;
    e.a.tipo = tipo;
    if (tipo == TTipoAcao::Popup)
        e.a.menu = QString::fromLatin1(classeOuMenu);
    else
        e.a.classe = QString::fromLatin1(classeOuMenu);
    return e;
}
E B(const char* aba, const char* nome, const QString& titulo, int codigo, const char* classe)
{
    return botao(aba, nome, titulo, codigo, TTipoAcao::Botao, classe);
}
E P(const char* aba, const char* nome, const QString& titulo, int codigo, const char* menu)
{
    return botao(aba, nome, titulo, codigo, TTipoAcao::Popup, menu);
}
E O(const char* aba, const char* nome, const QString& titulo, int codigo, const char* classe)
{
    return botao(aba, nome, titulo, codigo, TTipoAcao::Proprio, classe);
}
E item(const char* menu, const char* nome, const QString& titulo, int tag, TTipoAcao tipo, const char* classe)
{
    E e;
    e.a.menu = QString::fromLatin1(menu);
    e.a.nome = QString::fromLatin1(nome);
    e.a.titulo = titulo;
    e.a.codigo = tag;
    e.a.tipo = tipo;
    e.a.classe = QString::fromLatin1(classe);
    return e;
}
E M(const char* menu, const char* nome, const QString& titulo, int tag, const char* classe)
{
    return item(menu, nome, titulo, tag, TTipoAcao::Menu, classe);
}

QString t(const char* s)
{
    return QString::fromUtf8(s);
}

// Hooks shared by several entries.
auto define(const char* propriedade, QVariant valor)
{
    return [propriedade, valor](TContextoAbertura& c) { c.janela->setProperty(propriedade, valor); };
}
auto despesa(const char* titulo, int tipo)
{
    return [titulo, tipo](TContextoAbertura& c) {
        c.janela->setWindowTitle(QString::fromUtf8(titulo));
        c.janela->setProperty("iTipoDespesa", tipo);
    };
}
// The reminder items first hide the main window's notice panel of the same reminder.
auto escondeAviso(const char* painel)
{
    return [painel](TContextoAbertura& c) {
        if (QWidget* principal = c.botoes.JanelaPrincipal())
            if (auto* w = principal->findChild<QWidget*>(QString::fromLatin1(painel)))
                w->hide();
        return true;
    };
}

const QString kPerguntaProduto =
    QStringLiteral("Não existe nenhum produto cadastrado. %1\rVocê pode cadastrar seus produtos através da aba: "
                   "PRODUTOS>CAD. DE PRODUTOS\r\rDICA: O programa possui tambem um IMPORTADOR que pode vir a facilitar o "
                   "cadastramento de seus produtos, confira! ABA: PRODUTOS>IMPORTAÇÃO\r\rDeseja abrir o cadastro de "
                   "produtos agora?");

QList<TAcaoLancamento> monta()
{
    using T = TTipoAcao;
    const QList<E> e = {
        // ---- Cliente -----------------------------------------------------------------------
        B("CLI", "btnCadcli", t("Cadastro"), 1, "TFrmNovoCadcli")
            .antes([](TContextoAbertura& c) {
                // Disabled while the register is open, so it is not opened twice from here.
                if (QToolButton* b = c.botoes.Botao(QStringLiteral("btnCadcli")))
                    b->setEnabled(false);
                return true;
            })
            .prepara([](TContextoAbertura& c) {
                c.janela->setProperty("bCadFull", !c.botoes.Reacesso());
                // On the customer the user worked with last.
                c.janela->setProperty("iCodAbre", static_cast<int>(c.p.ClienteAtual.iCodCli));
            })
            .depois([](TContextoAbertura& c) {
                if (QToolButton* b = c.botoes.Botao(QStringLiteral("btnCadcli")))
                    b->setEnabled(true);
            }),
        B("CLI", "BtnCadVec", t("Cad. de Veículos"), 42, "TFrmNovoCadVec"),
        B("CLI", "btnMaladireta", t("Mala Direta"), 3, "TFrmNovoMalaDirCli"),
        B("CLI", "BtnHistcli", t("Histórico por Cliente"), 72, "TFrmHistCli"),
        P("CLI", "Btnimpr", t("Impressões"), 4, "PopImpcli"),
        B("CLI", "BtnReciboAvulso", t("Recibo Avulso"), 58, "TFrmNovoRecAvulso"),
        B("CLI", "BtnPagtoCli", t("Pagamentos"), 73, "TFrmRelatPgtCli"),
        // ---- Vendas ------------------------------------------------------------------------
        B("VND", "BtnOrc", t("Orçamento"), 18, "TFrmNovoOrcamento"),
        B("VND", "BtnBalcao", t("Venda Balcão"), 20, "TFrmNovoVenda"),
        B("VND", "btnCtrOrcVenda", t("Ctrl. Orç. Venda"), 76, "TFrmCtrOrcVenda"),
        B("VND", "btnCtrEntregas", t("Ctrl. Entregas"), 77, "TFrmCtrEntregador"),
        P("VND", "BtnDevVnd", t("Devolução"), -2, "PopDevolucao")
            .itens({{QStringLiteral("BtnNovDevProdCli"), TDireitoItem::PorLinha, 143},
                    {QStringLiteral("BtnCtrDevProdCli"), TDireitoItem::PorLinha, 146}}),
        // ---- Oficina -----------------------------------------------------------------------
        O("OFC", "BtnOrcSv", t("Orçamento (clientes)"), 23, "TFrmNovoSvOrc"),
        O("OFC", "BtnOrcAvulso", t("Orçamento (não clientes)"), 24, "TFrmNovoSvOrcAvulso"),
        B("OFC", "BtnCtrOrcSv", t("Controle de Orçamentos"), 50, "TFrmCtrOrcSV"),
        O("OFC", "BtnOS", t("Ordem de Serviço"), 22, "TFrmOs"),
        P("OFC", "BtnListVec", t("Veículos/espera "), -2, "popVecEspera"),
        P("OFC", "BtnDevOficina", t("Devolução"), -2, "PopDevolucao")
            .itens({{QStringLiteral("BtnNovDevProdCli"), TDireitoItem::PorLinha, 166},
                    {QStringLiteral("BtnCtrDevProdCli"), TDireitoItem::PorLinha, 167}}),
        B("OFC", "BtnCadSv", t("Cadastro de Serviços"), 21, "TFrmCadsv"),
        B("OFC", "BtnRelatSv", t("Relatório de serviços"), 43, "TFrmNovoRelatSv"),
        O("OFC", "btnGnv", t("GNV"), 56, "TFrmGNV"),
        // ---- Caixa -------------------------------------------------------------------------
        B("CXA", "BtnCaixa", t("Caixa"), 78, "TFrmCaixa").semCaixa(),
        B("CXA", "BtnCadCaixa", t("Cadastro de Caixas"), 79, "TFrmCadCaixas").semCaixa(),
        B("CXA", "btnCtrCxa", t("Movimentos de Caixas"), 80, "TFrmNovoCtrMovCaixa").alternativa(QStringLiteral("PopMovCxa")),
        B("CXA", "BtnCorrecoesCxa", t("Correções"), 84, "TFrmRelatCorrecoes"),
        B("CXA", "BtnConfigCaixa", t("Configurações"), 86, "TFrmConfigCaixa"),
        B("CXA", "BtnConfigTEF", t("Configurações TEF"), 87, "TFrmConfigTEF"),
        B("CXA", "btnExtratoDeCaixa", t("Extrato de Caixa"), 94, "TFrmExtratoCaixa").semCaixa(),
        // ---- Produtos ----------------------------------------------------------------------
        B("PRO", "BtnCadProd", t("Cad. de Produtos"), 8, "TFrmNovoCadProd"),
        B("PRO", "btnCurvaABC", t("Curva ABC"), 88, "TFrmCurvaABC"),
        B("PRO", "BtnPedido", t("Controle de Pedidos"), 57, "TFrmCtrPedidos").pre(TPrecondicao::ProdutoPedido),
        B("PRO", "btnEtrNF", t("Entrada produtos"), 11, "TFrmNovoEntradaProd").prepara(define("iCodAbre", -1)),
        B("PRO", "BtnDevProd", t("Devolução"), 83, "TFrmDevProd").pre(TPrecondicao::Fornecedor),
        B("PRO", "BtnLocInterna", t("Localização"), 10, "TFrmCadLocalizacao"),
        B("PRO", "btnMontKit", t("Montagem de Kit"), 12, "TFrmNovoMontKit").pre(TPrecondicao::ProdutoKit),
        O("PRO", "BtnPesquisar", t("F2 - Pesquisar"), 13, "TFrmPesqProdGeral"),
        B("PRO", "BtnConsHie", t("Cons. Hierarquica"), 14, "TFrmConsHie").pre(TPrecondicao::ProdutoVenda),
        P("PRO", "BtnCtrReqProd", t("Ctrl. Requisições"), -5, "PopSolicitacao"),
        B("PRO", "BtnImportar", t("Importação"), 15, "TFrmImportacao")
            .soServidor(t("Rotinas de importação devem ser feitas no SERVIDOR(computador onde está instalado o sistema) "
                          "com as estações de trabalho fechadas.")),
        // ---- Profissionais -----------------------------------------------------------------
        B("FUN", "BtnCadfun", t("Cadastro"), 5, "TFrmCadProfissionais"),
        B("FUN", "btnvale", t("Vales"), 6, "TFrmLancVale").pre(TPrecondicao::Profissional),
        B("FUN", "btnbcohoras", t("Banco de Horas"), 55, "TFrmLancBcoHora").pre(TPrecondicao::Profissional),
        B("FUN", "BtnLancFalta", t("Lançar Falta"), 49, "TFrmLancFalta").pre(TPrecondicao::Profissional),
        B("FUN", "BtnCadLancFolha", t("Cad. Lanç. Folha"), 91, "TFrmCadLancFolha"),
        B("FUN", "btnPagamento", t("Relatório"), 7, "TFrmRelatProf").pre(TPrecondicao::Profissional),
        B("FUN", "btnFolhaPagto", t("Pagamento"), 89, "TFrmPagtoProf"),
        B("FUN", "BtnCtrPgtFun", t("Controle de Pagamentos"), 69, "TFrmCtrPgtFun"),
        B("FUN", "BtnHistFun", t("Histórico"), 75, "TFrmHistFun"),
        B("FUN", "btnAgenda", t("Agenda"), 95, "TFrmAgendaServicos").comMenu(593).desativaPrincipal(),
        // ---- Fornecedores ------------------------------------------------------------------
        B("FOR", "btnCadFornec", t("Cadastro"), 16, "TFrmCadFornec"),
        B("FOR", "btnMaladirfor", t("Mala Direta"), 17, "TFrmNovoMalaDirFornec"),
        P("FOR", "BtnCadSeg", t("Seguradora"), -5, "PopSeguradora"),
        B("FOR", "BtnCadTransp", t("Transportadora"), 60, "TFrmCadTransp"),
        P("FOR", "btnCtrFornec", t("Controles"), -2, "PopCtrFornec"),
        // ---- Financeiro --------------------------------------------------------------------
        B("FIN", "btnFluxoCX", t("Fluxo de Caixa"), 29, "TFrmNovoFluxo"),
        B("FIN", "BtnMovFinanc", t("Movimentação"), 90, "TFrmMovimentacoes"),
        P("FIN", "BtnContas", t("Lançar"), -2, "PopupCtas"),
        B("FIN", "BtnTransf", t("Transferências"), 62, "TFrmTransf").prepara(define("iCodTransf", -1)),
        P("FIN", "btnPrevisoes", t("Previsões"), -2, "PopPrevisoes"),
        P("FIN", "BtnCadFin", t("Cadastros"), 61, "PopCadFin"),
        P("FIN", "BtnRelatFin", t("Relatório"), -2, "PopRelatFin"),
        P("FIN", "BnLucros", t("Lucros"), -2, "PopLucros"),
        P("FIN", "BtnCtrFin", t("Controles"), -2, "PopControlefin"),
        P("FIN", "btnEstatistica", t("Gráficos"), 48, "PopGraf"),
        // ---- Administração -----------------------------------------------------------------
        B("ADM", "BtnCadAuto", t("Cadastro Empresa"), 35, "TFrmCadAuto"),
        P("ADM", "btnLembrets", t("Lembretes"), 2, "PopupLembretes"),
        P("ADM", "btnCtrNotas", t("Ctrl. de NFs"), -2, "PopCtrNF"),
        B("ADM", "btnSPED", t("SPED"), 92, "TFrmSped"),
        B("ADM", "btnSintegra", t("SINTEGRA"), 93, "TFrmSintegra"),
        B("ADM", "BtnCtrEmails", t("Ctrl. E-mails"), 74, "TFrmCtrEnvEmail"),
        B("ADM", "BtnCtrSms", t("Ctrl. SMS"), 68, "TFrmCtrEnvSMS"),
        P("ADM", "btnBackup", t("Backup"), 36, "PopBck"),
        B("ADM", "BtnCadUsr", t("Usuários"), 37, "TFrmNovoCadUser").depois([](TContextoAbertura& c) {
            if (c.p.iCodLogado > 0)
                c.botoes.MostraLogOff();
        }),
        B("ADM", "BtnUsrLog", t("Usuário Atual"), -2, "TFrmNovoUsr")
            .pre(TPrecondicao::UsuarioLogado)
            .prepara([](TContextoAbertura& c) {
                // The signed-in user edits his own record.
                c.janela->setProperty("iCodUsr", c.p.iCodLogado);
                c.janela->setProperty("bEditando", true);
            }),
        P("ADM", "BtnConfiguracoes", t("Configurações"), 38, "Popconfig"),
        O("ADM", "btnLocAdm", t("Utilitarios"), 39, "TFrmUtilitarios"),
        P("ADM", "btnManual", t("Manual"), -2, "PopManual"),
        B("ADM", "btncontrato", t("Contrato"), -2, "TFrmContratoAbertura").semCodigo(),

        // ---- popup menus -------------------------------------------------------------------
        // The two "Devolução" buttons give the rights of these items.
        M("PopDevolucao", "BtnNovDevProdCli", t("Nova devolução/cancelamento"), 521, "TFrmDevProdCli"),
        M("PopDevolucao", "BtnCtrDevProdCli", t("Controle de devoluções"), 522, "TFrmCtrDevProdCli"),
        M("PopMovCxa", "MovimentosdeCaixa1", t("Movimentos de Caixa"), 523, "TFrmNovoCtrMovCaixa"),
        M("PopMovCxa", "ControledeCaixaAntigo1", t("Controle de Caixa (Antigo)"), 524, "TFrmCtrCxa"),
        M("PopCtrFornec", "Pagamentos1", t("Pagamentos"), 525, "TFrmCtrPgtFornec").porDialogo(182),
        M("PopCtrFornec", "Compras1", t("Compras"), 526, "TFrmCtrComprasFornec").porDialogo(181),
        M("PopCtrFornec", "Crditos1", t("Créditos"), 527, "TFrmCtrCredFornec").porDialogo(183),
        M("PopupCtas", "BtnCtasPagar", t("Saída (conta a pagar)"), 528, "TFrmDespesa")
            .porLinha(39)
            .prepara(despesa("SAÍDA", 2)),
        M("PopupCtas", "BtnCtasReceber", t("Entrada (conta a receber)"), 529, "TFrmReceita")
            .porLinha(40)
            .prepara(despesa("ENTRADA", 1)),
        M("PopupCtas", "BtnRelatcontas2", t("Relatório de Entradas e Saídas (Contas)"), 0, "TFrmRelatContas").porLinha(200),
        M("PopPrevisoes", "Receita1", t("Entradas"), 530, "TFrmRecebPrevistos").porLinha(204),
        M("PopPrevisoes", "Despesas2", t("Saídas"), 531, "TFrmDespesasPrevistas").porLinha(204),
        M("PopLucros", "BtnLucroPC", t("Produtos cadastrados"), 545, "TFrmLucroPC").porLinha(59),
        M("PopLucros", "BtnLucroPcNaoCad", t("Produtos não cadastrados"), 546, "TFrmLucroPCNaoCad").porLinha(79),
        M("PopControlefin", "BtnCtrVnd", t("Vendas"), 547, "TFrmNovoCtrVenda").porLinha(42),
        M("PopControlefin", "BtnCtrOs", t("Ordens de Serviço"), 548, "TFrmCtrOs").porLinha(53),
        M("PopControlefin", "BtnCtrFaturas", t("Faturas"), 550, "TFrmCtrFaturas").porLinha(148),
        M("PopControlefin", "BtnCtrValeCompras", t("Vale Compras"), 551, "TFrmCtrValeCompra").porLinha(147),
        M("PopControlefin", "btnCtrlcheques", t("Cheques"), 552, "TFrmNovoCtrChq").porLinha(43),
        M("PopControlefin", "btnctrcard", t("Cartões"), 553, "TFrmNovoCtrCard").porLinha(44),
        M("PopControlefin", "BtnCtrBlt", t("Boletos"), 554, "TFrmNovoCtrBlt").porLinha(45),
        M("PopControlefin", "btnCtrCart", t("Carteira"), 555, "TFrmCtrCart").porLinha(152),
        M("PopControlefin", "BtnCtrPrevistos", t("Previstos"), 556, "TFrmCtrPrevisto").porLinha(162),
        M("PopControlefin", "btnDepDocTed", t("Dep. Doc. TED"), 557, "TFrmCtrDepDocTed").porLinha(170),
        M("PopControlefin", "BtnCtrRecorrencia", t("Recorrências"), 558, "TFrmCtrRecorrencia").porLinha(199),
        M("PopRelatFin", "BtnRelatContas", t("Entradas && Saídas (Contas)"), 532, "TFrmRelatContas").porLinha(200),
        M("PopRelatFin", "BtnExtratoCaixa", t("Extrato Financeiro"), 533, "TFrmExtrato").porLinha(202).ignoraErros(),
        M("PopRelatFin", "BtnDRE", t("DRE"), 534, "TFrmDRE").porLinha(201),
        M("PopRelatFin", "btnRelatFinPerso", t("Personalizado"), 535, "TFrmRelatFinanc").porLinha(203),
        M("PopRelatFin", "BtnRelatPgtDia", t("Recebimento /dia"), 536, "TFrmRelatFinRecebDia").porLinha(70),
        M("PopRelatFin", "Pagamentosperodo1", t("Recebimento /período"), 537, "TFrmRelatFinRecebPeriodo").porLinha(112),
        M("PopRelatFin", "BtnRelatLancDia", t("Recebimento lançados/dia"), 538, "TFrmRelatFinLancDia").porLinha(78),
        M("PopRelatFin", "PagamentoslanadosPerodo1", t("Recebimento lançados/Período"), 539, "TFrmRelatFinLancPeriodo")
            .porLinha(113),
        M("PopRelatFin", "Movimentaodoestoque1", t("Movimentação do Estoque"), 540, "TFrmMovimentacao")
            .porLinha(91)
            .autoriza(91),
        M("PopRelatFin", "MovimentaoServios1", t("Movimentação de Serviços"), 541, "TFrmMovSv").porLinha(33),
        M("PopRelatFin", "PagamentosdeCliente1", t("Recebimentos de Cliente"), 542, "TFrmRelatPgtCli")
            .porLinha(129)
            .autoriza(129)
            .comBotao(73),
        M("PopRelatFin", "SaldosporCliente1", t("Saldo a receber de Clientes"), 543, "TFrmSaldoCli").porLinha(163),
        M("PopRelatFin", "BtnSugestRelat", t("Sugerir um relatório"), 544, "TFrmEnviaSugest")
            .prepara([](TContextoAbertura& c) {
                if (auto* assunto = c.janela->findChild<QLineEdit*>(QStringLiteral("eSubject")))
                    assunto->setText(QStringLiteral("QUELLOX: Sugest. de relatório"));
            }),
        M("PopCadFin", "BancoConta1", t("Banco/Conta (da empresa)"), 559, "TFrmCadBcoConta"),
        M("PopCadFin", "Bancos1", t("Bancos (geral)"), 560, "TFrmBco"),
        M("PopCadFin", "Carto1", t("Bandeiras (cartão)"), 561, "TFrmCadCard"),
        // the agreements name the account customers' money goes to: the right is asked on the click
        M("PopCadFin", "ConfiguraesdeBoleto1", t("Configurações de Boleto"), 562, "TFrmConfigBLT").autoriza(562),
        M("PopGraf", "OrdensdeServio1", t("Ordens de Serviço"), 563, "TFrmEstatisticaOS"),
        M("PopGraf", "Vendas1", t("Vendas"), 564, "TFrmEstatisticasVnd"),
        M("PopGraf", "ReceitasXDespesas1", t("Financeiros"), 565, "TFrmGrafFinanceiro"),
        M("PopupLembretes", "BtnLmbAniver", t("&Aniversariantes"), 566, "TFrmLmbAniver").antes(escondeAviso("PopAniver")),
        M("PopupLembretes", "BtnLmbCtaPg", t("Financeiro - Saídas"), 567, "TFrmLmbCtasPg"),
        M("PopupLembretes", "BtnLmbCtasRc", t("Financeiro - Entradas"), 568, "TFrmLmbCtasRc"),
        M("PopupLembretes", "BtnLmbrPgtCart", t("Pagamento de carteiras"), 569, "TFrmLmbPgtCart").antes(escondeAviso("PopUpCart")),
        M("PopupLembretes", "P1", t("Produtos em falta"), 570, "TFrmLmbPecas").antes(escondeAviso("PnlEstoque")),
        M("PopupLembretes", "RevisodeLembretes1", t("Revisão"), 571, "TFrmLmbRevisao"),
        M("PopBck", "BtnRestCria", t("Restaurar/Criar"), 577, "TFrmNovoBackup")
            .soServidor(t("Backup disponível apenas no servidor."), true),
        M("PopBck", "Configurarperidico1", t("Configurar periódico"), 578, "TFrmNovoBckPer")
            .soServidor(t("Configuração de Backup disponível apenas no servidor."), true),
        M("Popconfig", "doprograma1", t("Do Programa"), 579, "TFrmConfig").depois([](TContextoAbertura& c) {
            if (c.p.FP1)
                c.p.FP1->VerificaConfigCaixa();
        }),
        item("Popconfig", "paraREDE1", t("Para REDE"), 580, T::Proprio, "TFrmNovoConfigRede"),
        M("Popconfig", "BtnConfigTEF", t("TEF - SiTef"), 581, "TFrmConfigTEF"),
        M("Popconfig", "LOGdoSistema1", t("LOG do Sistema"), 583, "TFrmLOG"),
        item("Popconfig", "DeEstilos1", t("De Estilos"), 582, T::Proprio, "TFrmSelEstilos"),
        item("PopManual", "MenuItem4", t("Guia de referências"), 0, T::Especial, ""),
        item("PopManual", "MenuItem5", t("Passo-a-passo"), 0, T::Especial, ""),
        M("PopCtrNF", "BtnCtrNfe", t("NF-e"), 0, "TFrmCtrNFE").porLinha(72),
        M("PopCtrNF", "BtnCtrNfce", t("NFC-e"), 0, "TFrmCtrNFCE").porLinha(177),
        // Picks the control window of the company's city provider: no one class.
        item("PopCtrNF", "BtnCtrNFSESP", t("NFS-e"), 0, T::Proprio, "").porLinha(104),
        M("PopCtrNF", "btnCtrSAT", t("SAT CF-e"), 0, "TFrmCtrSAT").porLinha(188),
        M("PopCtrNF", "ResumoPISCOFINS1", t("Resumo PIS/COFINS"), 0, "TFrmResumoPisConfis").autoriza(197),
        M("popVecEspera", "btnPrevEntrega", t("Previsão de entrega"), 591, "TFrmPrevisaoEntrega")
            .porLinha(224)
            .desativaPrincipal(),
        M("popVecEspera", "btnVecEspera", t("Veículos em espera"), 592, "TFrmEspera").porLinha(119).desativaPrincipal(),
        M("popVecEspera", "Agendadeservios1", t("Agenda de serviços"), 593, "TFrmAgendaServicos")
            .comBotao(95)
            .desativaPrincipal(),
        M("PopSeguradora", "CadSeguradora", t("Cadastro"), 584, "TFrmCadSeg").porDialogo(73),
        M("PopSeguradora", "CtrlRecebSeg", t("Ctrl. de Recebimentos"), 585, "TFrmCtrRecebSeguradora").porDialogo(228),
        item("PopSeguradora", "NovoRecebSeg", t("Novo Recebimento"), 586, T::Proprio, "TFrmRecebSeguradora").porDialogo(229),
        M("PopSeguradora", "RelatriodeOS1", t("Relatório de OS"), 587, "TFrmRelatOSSeg").porDialogo(230),
        M("PopSolicitacao", "CtrldeRequisies1", t("Ctrl. de Requisições"), 589, "TFrmCtrReqProd").porLinha(122),
        M("PopSolicitacao", "CtrldeSolicitaes1", t("Ctrl. de Solicitações"), 590, "TFrmCtrSolicitacoesEstoque").porLinha(235),
        // PopImpcli, the customer print menu: the blank record sheet, the customer lists and the blank check lists
        // (their logic comes with the print modules, services/LancadorImpressoesCli.cpp).
        item("PopImpcli", "Imprimir3", t("Imprimir"), 500, T::Proprio, "").sub(t("Ficha de cadastro")),
        item("PopImpcli", "SalvaremPDF2", t("Salvar em PDF"), 501, T::Proprio, "").sub(t("Ficha de cadastro")),
        item("PopImpcli", "Imprimir2", t("Imprimir"), 502, T::Proprio, "").sub(t("Todos os clientes/Todos")),
        item("PopImpcli", "SalvaremPDF1", t("Salvar em PDF"), 503, T::Proprio, "").sub(t("Todos os clientes/Todos")),
        item("PopImpcli", "Imprimir4", t("Imprimir"), 504, T::Proprio, "").sub(t("Todos os clientes/Ativos")).separa(),
        item("PopImpcli", "SalvaremPDF3", t("Salvar em PDF"), 505, T::Proprio, "").sub(t("Todos os clientes/Ativos")),
        item("PopImpcli", "Imprimir5", t("Imprimir"), 506, T::Proprio, "").sub(t("Todos os clientes/Inativos")),
        item("PopImpcli", "SalvaremPDF4", t("Salvar em PDF"), 507, T::Proprio, "").sub(t("Todos os clientes/Inativos")),
        item("PopImpcli", "Carro1", t("Carro"), 508, T::Proprio, "").sub(t("CheckList")),
        item("PopImpcli", "Moto1", t("Moto"), 509, T::Proprio, "").sub(t("CheckList")),
        item("PopImpcli", "Caminho1", t("Caminhão"), 510, T::Proprio, "").sub(t("CheckList")),
        item("PopImpcli", "Imprimir1", t("Imprimir"), 511, T::Proprio, "").sub(t("CheckList/Personalizado")),
        M("PopImpcli", "Configurar1", t("Configurar"), 512, "TFrmCadChkPer")
            .desativaPrincipal()
            .sub(t("CheckList/Personalizado"))
            .separa(),
        item("PopImpcli", "Defender1", t("Defender 90"), 513, T::Proprio, "").sub(t("CheckList/Land Rover")),
        item("PopImpcli", "Defender1101", t("Defender 110"), 514, T::Proprio, "").sub(t("CheckList/Land Rover")),
        item("PopImpcli", "Discovery31", t("Discovery 3"), 515, T::Proprio, "").sub(t("CheckList/Land Rover")),
        item("PopImpcli", "FreelanderX1", t("Freelander"), 516, T::Proprio, "").sub(t("CheckList/Land Rover")),
        item("PopImpcli", "Freelander21", t("Freelander 2"), 517, T::Proprio, "").sub(t("CheckList/Land Rover")),
        item("PopImpcli", "RRSport1", t("RR Sport"), 518, T::Proprio, "").sub(t("CheckList/Land Rover")),
        item("PopImpcli", "RRVogue1", t("RR Vogue"), 519, T::Proprio, "").sub(t("CheckList/Land Rover")),
        item("PopImpcli", "Verso1", t("Verso"), 520, T::Proprio, "").sub(t("CheckList/Land Rover")).separa(),
    };
    QList<TAcaoLancamento> r;
    for (const E& x : e)
        r << x.a;
    return r;
}

} // namespace

namespace AcoesLancamento {

const QString kSemCaixa =
    QStringLiteral("Não é possível acessar essa função quando a opção: SEM CAIXA está ativada.\rPara alterar alterar essa "
                   "configuração acesse a aba: ADMINISTRAÇÃO > CONFIGURAÇÕES > DO SISTEMA, aba: CAIXA.");

QString TextoSemProduto(bool bPedido)
{
    return kPerguntaProduto.arg(bPedido ? QStringLiteral("Para efetuar um pedido é necessário possuir produtos cadastrados no estoque.")
                                        : QStringLiteral("Para efetuar uma venda é necessário possuir produtos cadastrados no estoque."));
}

const QList<TAcaoLancamento>& Tabela()
{
    static const QList<TAcaoLancamento> tabela = monta();
    return tabela;
}

const TAcaoLancamento* Procura(const QString& nome)
{
    for (const TAcaoLancamento& a : Tabela())
        if (a.nome == nome)
            return &a;
    return nullptr;
}

const TAcaoLancamento* ProcuraItem(const QString& menu, const QString& nome)
{
    for (const TAcaoLancamento& a : Tabela())
        if (a.EhItem() && a.menu == menu && a.nome == nome)
            return &a;
    return nullptr;
}

QList<const TAcaoLancamento*> DaAba(const QString& aba)
{
    QList<const TAcaoLancamento*> r;
    for (const TAcaoLancamento& a : Tabela())
        if (!a.EhItem() && a.aba == aba)
            r << &a;
    return r;
}

QList<const TAcaoLancamento*> DoMenu(const QString& menu)
{
    QList<const TAcaoLancamento*> r;
    for (const TAcaoLancamento& a : Tabela())
        if (a.EhItem() && a.menu == menu)
            r << &a;
    return r;
}

QStringList Menus()
{
    QStringList r;
    for (const TAcaoLancamento& a : Tabela())
        if ((a.EhItem() || a.tipo == TTipoAcao::Popup) && !r.contains(a.menu))
            r << a.menu;
    return r;
}

} // namespace AcoesLancamento

bool TAcaoLancamento::Disponivel() const
{
    switch (tipo) {
    case TTipoAcao::Botao:
    case TTipoAcao::Menu:
        return Janelas::Existe(classe);
    case TTipoAcao::Proprio:
        return Janelas::ExisteLancador(nome);
    case TTipoAcao::Especial:
        return true;
    case TTipoAcao::Popup:
        for (const TAcaoLancamento* i : AcoesLancamento::DoMenu(menu))
            if (i->Disponivel())
                return true;
        return false;
    }
    return false;
}

// ---- TLancador ---------------------------------------------------------------------------------

QList<TLancador::TDireitoBotao> TLancador::DireitosBotoes(int iUsuario, bool* temLinhas)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT T.CM_COD_SIS, COALESCE(P.CM_PER_USR, 0) FROM TAB_CAD_PER P "
                             "JOIN TAB_CAD_TEL T ON T.CM_COD_TEL = P.CM_COD_TEL "
                             "WHERE P.CM_COD_USR = :USR ORDER BY P.CM_COD_PER"));
    q.bindValue(QStringLiteral(":USR"), iUsuario);
    Executa(q);
    QList<TDireitoBotao> r;
    bool linhas = false;
    while (q.next()) {
        linhas = true;
        if (!q.value(0).isNull())
            r << TDireitoBotao{q.value(0).toInt(), q.value(1).toInt() == 0};
    }
    if (temLinhas)
        *temLinhas = linhas;
    return r;
}

bool TLancador::PermitidoPorLinha(int iCodTel)
{
    return m_p.PermissaoUsuario(m_p.iCodLogado, iCodTel) != 1;
}

bool TLancador::DireitoBotao(int iCodSis)
{
    if (NinguemLogado())
        return false;
    if (m_p.iCodLogado <= 0)
        return true; // the built-in user sees every button
    bool temLinhas = false;
    const QList<TDireitoBotao> direitos = DireitosBotoes(m_p.iCodLogado, &temLinhas);
    bool visivel = !temLinhas;
    for (const TDireitoBotao& d : direitos)
        if (d.iCodSis == iCodSis)
            visivel = d.bVisivel;
    return visivel;
}

int TLancador::conta(const QString& tabela, const QString& sql)
{
    // A table that this installation does not have yet has no rows.
    if (!m_p.TemTabela(tabela))
        return 0;
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, sql);
    return q.next() ? q.value(0).toInt() : 0;
}

int TLancador::ContaProdutosAtivos()
{
    return conta(QStringLiteral("TAB_CAD_PROD"),
                 QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_STA_TUS IS NULL OR CM_STA_TUS <> 'IN'"));
}

int TLancador::MenorProduto()
{
    return conta(QStringLiteral("TAB_CAD_PROD"), QStringLiteral("SELECT MIN(CM_COD_EST) FROM TAB_CAD_PROD"));
}

int TLancador::ContaFuncionarios()
{
    return conta(QStringLiteral("TAB_CAD_FUN"), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_FUN"));
}

int TLancador::ContaFornecedores()
{
    return conta(QStringLiteral("TAB_CAD_FOR"), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_FOR"));
}

int TLancador::ContaMovCaixaAntigo()
{
    return conta(QStringLiteral("TAB_MOV_CXA"), QStringLiteral("SELECT COUNT(*) FROM TAB_MOV_CXA"));
}

QStringList TLancador::Favoritos(int iUsuario)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT B.CM_NOM_BTN FROM TAB_HOT_BAR H JOIN TAB_CAD_BTN B ON B.CM_COD_BTN = H.CM_COD_BTN "
                             "WHERE H.CM_COD_USR = :USR ORDER BY H.CM_ORD_EM, H.CM_COD_HOT"));
    q.bindValue(QStringLiteral(":USR"), iUsuario);
    Executa(q);
    QStringList r;
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

bool TLancador::NinguemLogado()
{
    return m_p.iCodLogado <= 0 && !m_p.UsuarioSistema();
}

int TLancamento::Mostra(QDialog* janela)
{
    return botoes.MostraJanela(acao, sender, janela);
}

// ---- the openers with logic of their own that stand with the launch table ---------------------

namespace {

// "F2 - Pesquisar": the product finder in select mode; a product chosen opens the register on it.
void abrePesquisaProduto(TLancamento& l)
{
    IMensagens& msg = l.p.Mensagens();
    if (TLancador(l.p).MenorProduto() <= 0) {
        msg.Aviso(QStringLiteral("Não existe nenhum produto cadastrado. Para fazer uma pesquisa é necessário possuir ao menos um "
                                 "produto cadastrado no estoque.\rVocê pode cadastrar seus produtos através da aba: PRODUTOS>CAD. "
                                 "DE PRODUTOS\r* O programa possui também um IMPORTADOR que pode vir a facilitar o cadastramento "
                                 "de seus produtos, confira! ABA: PRODUTOS>IMPORTAÇÃO"),
                  kPergunta);
        return;
    }
    QDialog* pesquisa = Janelas::Cria(QStringLiteral("TFrmPesqProdGeral"), l.p, l.botoes.Janela());
    if (!pesquisa) {
        msg.Aviso(Janelas::kIndisponivel, kAviso);
        return;
    }
    pesquisa->setProperty("bFiltraDestinacao", false);
    pesquisa->setProperty("bFiltraValor", false);
    pesquisa->setProperty("bSeleciona", true);
    if (auto* rotulo = pesquisa->findChild<QLabel*>(QStringLiteral("Label8")))
        rotulo->clear();
    // The product chosen is read as the finder closes: the launch frees the window.
    int iCodEst = -1;
    QObject::connect(pesquisa, &QDialog::finished, pesquisa, [pesquisa, &iCodEst](int r) {
        iCodEst = Janelas::TResposta(r, pesquisa->property(Janelas::kPropriedadeEscolha)).Escolha<int>().value_or(-1);
    });
    l.Mostra(pesquisa);
    if (iCodEst <= 0)
        return;
    std::unique_ptr<QDialog> cadastro(Janelas::Cria(QStringLiteral("TFrmNovoCadProd"), l.p, l.botoes.Janela()));
    if (!cadastro) {
        msg.Aviso(Janelas::kIndisponivel, kAviso);
        return;
    }
    cadastro->setProperty("iCodAbre", iCodEst);
    // Recorded as the register's own button ("Cad. de Produtos", 8) would.
    l.p.iTagMenu = -50;
    l.p.iTagBtn = 8;
    const auto zera = qScopeGuard([&l] { l.p.iTagBtn = -50; });
    cadastro->exec();
}

// "Para REDE": the network set-up, on the computer where the system is installed only.
void abreConfigRede(TLancamento& l)
{
    IMensagens& msg = l.p.Mensagens();
    if (l.p.bEstacao) {
        // A station has no database of its own to serve: it is told, and nothing opens.
        msg.Aviso(QStringLiteral("Esse procedimento só pode ser executado no computador onde o sistema está instalado."), kAviso);
        return;
    }
    QDialog* janela = Janelas::Cria(QStringLiteral("TFrmNovoConfigRede"), l.p, l.botoes.Janela());
    if (!janela) {
        msg.Aviso(Janelas::kIndisponivel, kAviso);
        return;
    }
    if (l.Mostra(janela) == QDialog::Accepted) {
        msg.Aviso(QStringLiteral("É necessário reiniciar o programa para que as configurações tenham efeito."), kAviso);
        Programa::PedeFimDoPrograma();
        return;
    }
    // The set-up asks for a restart of its own (the shared module's bReinicia).
    if (l.p.property("bReinicia").toBool())
        Programa::PedeFimDoPrograma();
}

// "De Estilos": the style window over the main window's background, then the style applied.
void abreEstilos(TLancamento& l)
{
    QWidget* principal = l.botoes.JanelaPrincipal();
    QWidget* fundo = principal ? principal->findChild<QWidget*>(QStringLiteral("Imgfundo")) : nullptr;
    const bool escondeu = fundo && fundo->isVisible();
    if (escondeu) {
        fundo->hide();
        QCoreApplication::processEvents();
    }
    QDialog* janela = Janelas::Cria(QStringLiteral("TFrmSelEstilos"), l.p, l.botoes.Janela());
    if (janela) {
        janela->setProperty("sSkinName", l.p.sSkinName);
        l.Mostra(janela);
    } else {
        l.p.Mensagens().Aviso(Janelas::kIndisponivel, kAviso);
    }
    if (escondeu && fundo)
        fundo->show();
    Estilos::Aplica(l.p.sSkinName);
    if (principal)
        if (QObject* controlador = principal->findChild<QObject*>(QStringLiteral("dxSkinController1")))
            controlador->setProperty("NativeStyle", l.p.sSkinName == Estilos::kNativo);
}

const Janelas::TRegistroLancador lancadorPesquisa(QStringLiteral("BtnPesquisar"), abrePesquisaProduto);
const Janelas::TRegistroLancador lancadorConfigRede(QStringLiteral("paraREDE1"), abreConfigRede);
const Janelas::TRegistroLancador lancadorEstilos(QStringLiteral("DeEstilos1"), abreEstilos);

} // namespace
