// The pages of the NF-e window laid out, and the header fields bound to their columns.
#include "fiscal/preparacao/FrmNovoPrepNFE.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/preparacao/FrmNovoPrepNFELinhas.h"
#include "fiscal/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/preparacao/PrepNFe.h"
#include "shell/modulo/DMPrincipal.h"
#include "shell/modulo/Janelas.h"
#include "shell/telas/Editores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QLineEdit* leituraFrmNovoPrepNFEPaginas(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

QPushButton* botaoFrmNovoPrepNFEPaginas(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

void TFrmNovoPrepNFE::montaPaginas()
{
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(s("PageControl"));
    // Twelve pages side by side on a 1024 x 768 screen.
    PageControl->setStyleSheet(s("QTabBar::tab { padding: 4px 2px; font-size: 8pt; }"));
    const auto pagina = [&](QWidget*& w, const char* nome, const QString& titulo, QWidget* conteudo) {
        w = conteudo;
        w->setObjectName(QString::fromLatin1(nome));
        PageControl->addTab(w, titulo);
    };
    pagina(TabDestRemet, "TabDestRemet", s("DESTIN / REMET"), montaDestinatario());
    pagina(TabRetEnt, "TabRetEnt", s("RETIRADA/ENTREGA"), montaLocais());
    pagina(TabProdutos, "TabProdutos", s("PRODUTOS"), montaLinhas(false));
    pagina(TabServicos, "TabServicos", s("SERVIÇOS"), montaLinhas(true));

    // "TRANSPORTE/FRETE": the freight mode and the carrier (its register and volumes come with
    // the transport tools).
    {
        auto* w = new QWidget;
        auto* f = new QFormLayout(w);
        CmbModFrete = comboCodigos("CmbModFrete", s("CM_MOD_FRETE"),
                                   {{0, s("0 - Por conta do emitente")},
                                    {1, s("1 - Por conta do destinatário/remetente")},
                                    {2, s("2 - Por conta de terceiros")},
                                    {9, s("9 - Sem frete")}});
        f->addRow(s("Modalidade do frete:"), CmbModFrete);
        LblTransp = new QLabel(w);
        LblTransp->setObjectName(s("LblTransp"));
        f->addRow(s("Transportadora:"), LblTransp);
        pagina(TabTransporte, "TabTransporte", s("TRANSPORTE/FRETE"), w);
    }
    pagina(TabNFe, "TabNFe", s("NF-e"), montaNFe());
    {
        auto* w = new QWidget;
        auto* f = new QFormLayout(w);
        CmbForPgt = comboCodigos("CmbForPgt", s("CM_FOR_PGT"),
                                 {{0, s("0 - Pagamento à vista")}, {1, s("1 - Pagamento a prazo")}, {2, s("2 - Outros")}});
        f->addRow(s("Forma de pagamento:"), CmbForPgt);
        pagina(TabPagamento, "TabPagamento", s("PAGAMENTO"), w);
    }
    pagina(TabTotais, "TabTotais", s("TOTAIS"), montaTotais());
    {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        chkPreVisu = new QCheckBox(s("Abrir pré-vizualização em formato de impressão"), w);
        chkPreVisu->setObjectName(s("chkPreVisu"));
        v->addWidget(chkPreVisu);
        v->addStretch();
        pagina(TabPreVisu, "TabPreVisu", s("PRÉ-VISUALIZAÇÃO"), w);
    }
    {
        auto* w = new QWidget;
        auto* f = new QFormLayout(w);
        ChkRefECF = new QCheckBox(s("Referenciar cupom fiscal"), w);
        ChkRefECF->setObjectName(s("ChkRefECF"));
        f->addRow(ChkRefECF);
        m_campos.append({s("CM_REF_ECF"),
                         [this] { ChkRefECF->setChecked(m_prep->Documento().Cabecalho().Texto(s("CM_REF_ECF")).trimmed() == s("S")); },
                         [this] {
                             TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                             const QString v = ChkRefECF->isChecked() ? s("S") : s("N");
                             if (cab.Texto(s("CM_REF_ECF")).trimmed() != v)
                                 cab.Define(s("CM_REF_ECF"), v);
                         }});
        ligaEdicao(ChkRefECF);
        const auto inteiro = [&](QLineEdit*& e, const char* nome, const QString& sColuna) {
            e = new QLineEdit(w);
            e->setObjectName(QString::fromLatin1(nome));
            e->setValidator(new QIntValidator(0, 999999999, e));
            m_campos.append({sColuna,
                             [this, e, sColuna] {
                                 const TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                                 e->setText(cab.Nulo(sColuna) ? QString() : QString::number(cab.Inteiro(sColuna)));
                             },
                             [this, e, sColuna] {
                                 TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                                 const QString t = e->text().trimmed();
                                 if (t.isEmpty() ? !cab.Nulo(sColuna) : (cab.Nulo(sColuna) || cab.Inteiro(sColuna) != t.toInt()))
                                     cab.Define(sColuna, t.isEmpty() ? QVariant() : QVariant(t.toInt()));
                             }});
            ligaEdicao(e);
        };
        inteiro(EdtNumCOO, "EdtNumCOO", s("CM_NUM_COO_ECF"));
        inteiro(EdtNumSeqECF, "EdtNumSeqECF", s("CM_NUM_SEQ_ECF"));
        f->addRow(s("Nº COO:"), EdtNumCOO);
        f->addRow(s("Nº sequencial do ECF:"), EdtNumSeqECF);
        pagina(TabCupom, "TabCupom", s("CUPOM FISCAL"), w);
    }
    {
        auto* w = new QWidget;
        auto* f = new QFormLayout(w);
        EdtChaveRef = textoCabecalho("EdtChaveRef", s("CM_CHV_NFE_REF"), 44);
        f->addRow(s("Chave da NF-e referenciada:"), EdtChaveRef);
        pagina(TabNFeRef, "TabNFeRef", s("NF-e REFERENCIADA"), w);
    }
    pagina(TabValidacao, "TabValidacao", s("VALIDAÇÃO"), montaValidacao());

    // The command bar; the DPEC re-send and the deletion tell they are not in this version.
    auto* barra = new QHBoxLayout;
    BtnPreValidar = botaoFrmNovoPrepNFEPaginas(this, "BtnPreValidar", s("Pré-Validar"));
    BtnTransmitir = botaoFrmNovoPrepNFEPaginas(this, "BtnTransmitir", s("Transmitir"));
    BtnSalvar = botaoFrmNovoPrepNFEPaginas(this, "BtnSalvar", s("Salvar"));
    BtnEnviarEmail = botaoFrmNovoPrepNFEPaginas(this, "BtnEnviarEmail", s("Enviar por e-mail"));
    BtnRetransmitirDPEC = botaoFrmNovoPrepNFEPaginas(this, "BtnRetransmitirDPEC", s("Re-transmitir DPEC"));
    BtnExcluir = botaoFrmNovoPrepNFEPaginas(this, "BtnExcluir", s("Excluir NF-e"));
    BtnConfiguracoes = botaoFrmNovoPrepNFEPaginas(this, "BtnConfiguracoes", s("Configurações "));
    BtnConverterProducao = botaoFrmNovoPrepNFEPaginas(this, "BtnConverterProducao", s("Converter p/ Produção"));
    for (QPushButton* b : {BtnPreValidar, BtnTransmitir, BtnSalvar, BtnEnviarEmail, BtnRetransmitirDPEC, BtnExcluir,
                           BtnConfiguracoes, BtnConverterProducao})
        barra->addWidget(b);
    barra->addStretch();
    for (QPushButton* b : {BtnRetransmitirDPEC, BtnExcluir})
        connect(b, &QPushButton::clicked, this, [this] { m_p.Mensagens().Aviso(Janelas::kIndisponivel, kAviso); });
    connect(BtnTransmitir, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnTransmitirClick);
    connect(BtnEnviarEmail, &QPushButton::clicked, this, &TFrmNovoPrepNFE::btnPoremailClick);
    connect(BtnConverterProducao, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnConvProducaoClick);
    connect(BtnPreValidar, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnPreValidarClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnSalvarClick);
    connect(BtnConfiguracoes, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnConfiguracoesClick);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(barra);
    lay->addWidget(PageControl, 1);
}

QWidget* TFrmNovoPrepNFE::montaDestinatario()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    const auto grupo = [&](QGroupBox*& g, const char* nome, const QString& titulo) {
        g = new QGroupBox(titulo, w);
        g->setObjectName(QString::fromLatin1(nome));
        v->addWidget(g);
        return new QFormLayout(g);
    };
    QFormLayout* f = grupo(GrpCliente, "GrpCliente", s("DADOS DO CLIENTE NA NF-e"));
    f->addRow(s("Razão social/Nome:"), EdtCliRazao = leituraFrmNovoPrepNFEPaginas(GrpCliente, "EdtCliRazao"));
    f->addRow(s("CPF/CNPJ:"), EdtCliDoc = leituraFrmNovoPrepNFEPaginas(GrpCliente, "EdtCliDoc"));
    f->addRow(s("Inscr. Estadual:"), EdtCliIE = leituraFrmNovoPrepNFEPaginas(GrpCliente, "EdtCliIE"));
    lblIsento = new QLabel(s("Isento"), GrpCliente);
    lblIsento->setObjectName(s("lblIsento"));
    lblIsento->setVisible(false);
    f->addRow(QString(), lblIsento);
    f->addRow(s("Pessoa:"), EdtCliPessoa = leituraFrmNovoPrepNFEPaginas(GrpCliente, "EdtCliPessoa"));
    f->addRow(s("Indicador da IE:"), EdtCliIndIE = leituraFrmNovoPrepNFEPaginas(GrpCliente, "EdtCliIndIE"));
    f->addRow(s("Tipo:"), EdtCliTipo = leituraFrmNovoPrepNFEPaginas(GrpCliente, "EdtCliTipo"));
    f->addRow(s("Endereço:"), EdtCliEndereco = leituraFrmNovoPrepNFEPaginas(GrpCliente, "EdtCliEndereco"));
    f->addRow(s("Município:"), EdtCliCidade = leituraFrmNovoPrepNFEPaginas(GrpCliente, "EdtCliCidade"));
    f->addRow(s("UF:"), EdtCliUF = leituraFrmNovoPrepNFEPaginas(GrpCliente, "EdtCliUF"));

    f = grupo(GrpFornecedor, "GrpFornecedor", s("DADOS DO FORNECEDOR NA NF-e"));
    f->addRow(s("Razão social/Nome:"), EdtForRazao = leituraFrmNovoPrepNFEPaginas(GrpFornecedor, "EdtForRazao"));
    f->addRow(s("CPF/CNPJ:"), EdtForDoc = leituraFrmNovoPrepNFEPaginas(GrpFornecedor, "EdtForDoc"));
    f->addRow(s("Inscr. Estadual:"), EdtForIE = leituraFrmNovoPrepNFEPaginas(GrpFornecedor, "EdtForIE"));
    f->addRow(s("Pessoa:"), EdtForPessoa = leituraFrmNovoPrepNFEPaginas(GrpFornecedor, "EdtForPessoa"));
    f->addRow(s("Indicador da IE:"), EdtForIndIE = leituraFrmNovoPrepNFEPaginas(GrpFornecedor, "EdtForIndIE"));
    f->addRow(s("UF:"), EdtForUF = leituraFrmNovoPrepNFEPaginas(GrpFornecedor, "EdtForUF"));

    f = grupo(GrpSeguradora, "GrpSeguradora", s("DADOS DA SEGURADORA"));
    f->addRow(s("Nome:"), EdtSegNome = leituraFrmNovoPrepNFEPaginas(GrpSeguradora, "EdtSegNome"));
    f->addRow(s("CNPJ:"), EdtSegDoc = leituraFrmNovoPrepNFEPaginas(GrpSeguradora, "EdtSegDoc"));
    f->addRow(s("Inscr. Estadual:"), EdtSegIE = leituraFrmNovoPrepNFEPaginas(GrpSeguradora, "EdtSegIE"));
    f->addRow(s("Indicador da IE:"), EdtSegIndIE = leituraFrmNovoPrepNFEPaginas(GrpSeguradora, "EdtSegIndIE"));
    f->addRow(s("UF:"), EdtSegUF = leituraFrmNovoPrepNFEPaginas(GrpSeguradora, "EdtSegUF"));
    for (QGroupBox* g : {GrpCliente, GrpFornecedor, GrpSeguradora})
        g->setVisible(false);
    v->addStretch();
    return w;
}

QWidget* TFrmNovoPrepNFE::montaLocais()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    const auto grupo = [&](const char* nomeGrupo, const QString& titulo, QCheckBox*& chk, const char* nomeChk,
                           QPushButton*& btn, const char* nomeBtn, QLabel*& lbl, const char* nomeLbl, const QString& sFlag) {
        auto* g = new QGroupBox(titulo, w);
        g->setObjectName(QString::fromLatin1(nomeGrupo));
        auto* gl = new QVBoxLayout(g);
        chk = new QCheckBox(titulo, g);
        chk->setObjectName(QString::fromLatin1(nomeChk));
        btn = botaoFrmNovoPrepNFEPaginas(g, nomeBtn, s("Cadastro de Locais/Selecionar"));
        lbl = new QLabel(g);
        lbl->setObjectName(QString::fromLatin1(nomeLbl));
        auto* linha = new QHBoxLayout;
        linha->addWidget(chk);
        linha->addWidget(btn);
        linha->addStretch();
        gl->addLayout(linha);
        gl->addWidget(lbl);
        v->addWidget(g);
        QCheckBox* c = chk;
        m_campos.append({sFlag, [] {},
                         [this, c, sFlag] {
                             TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                             const QString sValor = c->isChecked() ? s("S") : s("N");
                             if (cab.Texto(sFlag).trimmed() != sValor)
                                 cab.Define(sFlag, sValor);
                         }});
        ligaEdicao(chk);
    };
    grupo("GrpLocEntrega", s("LOCAL DE ENTREGA"), ChkLocEntrega, "ChkLocEntrega", BtnCadLocEntrega, "BtnCadLocEntrega",
          LblLocEntrega, "LblLocEntrega", s("CM_LOC_ENTRG"));
    grupo("GrpLocRetirada", s("LOCAL DE RETIRADA"), ChkLocRetirada, "ChkLocRetirada", BtnCadLocRetira, "BtnCadLocRetira",
          LblLocRetirada, "LblLocRetirada", s("CM_LOC_RETIR"));
    v->addStretch();
    connect(BtnCadLocEntrega, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnCadLocEntregaClick);
    connect(BtnCadLocRetira, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnCadLocRetiraClick);
    return w;
}

QWidget* TFrmNovoPrepNFE::montaLinhas(bool bServico)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* grade = new QTableView(w);
    grade->setObjectName(bServico ? s("GridSvDanfe") : s("GridProdDanfe"));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->setVisible(false);
    auto* modelo = new TModeloLinhasPrepNFe(bServico ? m_prep->Documento().Servicos() : m_prep->Documento().Produtos(), bServico, this);
    grade->setModel(modelo);
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, bServico] { linhaAtual(bServico); });
    v->addWidget(grade, 2);

    // The line's own pages (its taxes), showing the current line; a change there posts it.
    auto* paginas = new QTabWidget(w);
    paginas->setObjectName(bServico ? s("PageLinhaSv") : s("PageLinhaProd"));
    if (!bServico) {
        PaginaICMS = new TPaginaICMSNFe(*m_prep, paginas);
        PaginaICMS->setObjectName(s("PaginaICMS"));
        paginas->addTab(PaginaICMS, s("ICMS"));
        connect(PaginaICMS, &TPaginaICMSNFe::LinhaAlterada, this, [this] { LinhaAlterada(false); });
    }
    auto* impostos = new TPaginasImpostosNFe(*m_prep, bServico, paginas);
    impostos->setObjectName(bServico ? s("PaginaImpostosSv") : s("PaginaImpostosProd"));
    paginas->addTab(impostos, s("IMPOSTOS"));
    connect(impostos, &TPaginasImpostosNFe::LinhaAlterada, this, [this, bServico] { LinhaAlterada(bServico); });
    (bServico ? PaginaImpostosSv : PaginaImpostosProd) = impostos;
    v->addWidget(paginas, 3);

    if (bServico) {
        GridSvDanfe = grade;
        m_modeloSv = modelo;
        PageLinhaSv = paginas;
        return w;
    }
    GridProdDanfe = grade;
    m_modeloProd = modelo;
    PageLinhaProd = paginas;

    GrpPreenchimentoRapido = new QGroupBox(s("PREENCHIMENTO RÁPIDO DOS DADOS DOS PRODUTOS"), w);
    GrpPreenchimentoRapido->setObjectName(s("GrpPreenchimentoRapido"));
    auto* r = new QVBoxLayout(GrpPreenchimentoRapido);
    auto* cfop = new QHBoxLayout;
    cfop->addWidget(new QLabel(s("Definir todos com CFOP:"), GrpPreenchimentoRapido));
    EdtCFOPTodos = new QLineEdit(GrpPreenchimentoRapido);
    EdtCFOPTodos->setObjectName(s("EdtCFOPTodos"));
    EdtCFOPTodos->setMaxLength(4);
    cfop->addWidget(EdtCFOPTodos);
    BtnCFOPTodos = botaoFrmNovoPrepNFEPaginas(GrpPreenchimentoRapido, "BtnCFOPTodos", s("Aplicar"));
    cfop->addWidget(BtnCFOPTodos);
    cfop->addStretch();
    r->addLayout(cfop);
    const auto codigos = [&](QGroupBox*& g, const char* nomeGrupo, const QString& titulo, const QString& rotulo, QComboBox*& cmb,
                             const char* nomeCmb, QPushButton*& btn, const char* nomeBtn) {
        g = new QGroupBox(titulo, GrpPreenchimentoRapido);
        g->setObjectName(QString::fromLatin1(nomeGrupo));
        auto* gl = new QHBoxLayout(g);
        gl->addWidget(new QLabel(rotulo, g));
        cmb = new QComboBox(g);
        cmb->setObjectName(QString::fromLatin1(nomeCmb));
        gl->addWidget(cmb, 1);
        btn = botaoFrmNovoPrepNFEPaginas(g, nomeBtn, s("Aplicar"));
        gl->addWidget(btn);
        r->addWidget(g);
    };
    codigos(GrpCSTNormal, "GrpCSTNormal", s("CST PARA OPTANTES DO REGIME NORMAL"), s("Definir todos com CST:"), CmbCSTTodos,
            "CmbCSTTodos", BtnCSTTodos, "BtnCSTTodos");
    codigos(GrpCSOSNSimples, "GrpCSOSNSimples", s("CSOSN PARA OPTANTES DO SIMPLES NACIONAL"), s("Definir todos com CSOSN:"),
            CmbCSOSNTodos, "CmbCSOSNTodos", BtnCSOSNTodos, "BtnCSOSNTodos");
    connect(BtnCFOPTodos, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnCFOPTodosClick);
    connect(BtnCSTTodos, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnCSTTodosClick);
    connect(BtnCSOSNTodos, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnCSOSNTodosClick);
    v->addWidget(GrpPreenchimentoRapido);
    return w;
}

QWidget* TFrmNovoPrepNFE::montaNFe()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    int iLinha = 0;
    const auto campo = [&](const QString& rotulo, QWidget* c) {
        const int col = (iLinha % 2) * 2;
        g->addWidget(new QLabel(rotulo, w), iLinha / 2, col);
        g->addWidget(c, iLinha / 2, col + 1);
        ++iLinha;
    };
    EdtNatOpe = textoCabecalho("EdtNatOpe", s("CM_NAT_OPE"), 100);
    campo(s("Natureza da operação:"), EdtNatOpe);
    EdtModelo = textoCabecalho("EdtModelo", s("CM_MOD_ELO"));
    EdtModelo->setReadOnly(true);
    campo(s("Modelo:"), EdtModelo);
    EdtSerie = textoCabecalho("EdtSerie", s("CM_SER_IE"), 3);
    campo(s("Série:"), EdtSerie);
    EdtProxNumNF = leituraFrmNovoPrepNFEPaginas(w, "EdtProxNumNF");
    campo(s("Próximo número:"), EdtProxNumNF);
    const auto campoData = [&](QDateEdit*& e, const char* nome, const QString& sColuna) {
        e = new QDateEdit(w);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDisplayFormat(s("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        e->setSpecialValueText(s(" "));
        e->setMinimumDate(QDate(1900, 1, 1));
        QDateEdit* d = e;
        m_campos.append({sColuna,
                         [this, d, sColuna] {
                             const QDate dt = m_prep->Documento().Cabecalho().Valor(sColuna).toDate();
                             d->setDate(dt.isValid() ? dt : d->minimumDate());
                         },
                         [this, d, sColuna] {
                             TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                             if (d->date() != d->minimumDate() && d->date() != cab.Valor(sColuna).toDate())
                                 cab.Define(sColuna, d->date());
                         }});
        ligaEdicao(e);
    };
    campoData(EdtDatEmi, "EdtDatEmi", s("CM_DAT_EMI"));
    campo(s("Data de emissão:"), EdtDatEmi);
    campoData(EdtDatEntSai, "EdtDatEntSai", s("CM_DAT_ENT_SAI"));
    campo(s("Data de entrada/saída:"), EdtDatEntSai);
    CmbFinalidade = comboCodigos("CmbFinalidade", s("CM_FIN_ALD"),
                                 {{1, s("1 - NF-e normal")},
                                  {2, s("2 - NF-e complementar")},
                                  {3, s("3 - NF-e de ajuste")},
                                  {4, s("4 - Devolução/Retorno")}});
    campo(s("Finalidade:"), CmbFinalidade);
    CmbTipOpe = comboCodigos("CmbTipOpe", s("CM_TIP_OPE"), {{0, s("0 - Entrada")}, {1, s("1 - Saída")}});
    campo(s("Tipo da operação:"), CmbTipOpe);
    CmbDestino = comboCodigos("CmbDestino", s("CM_DES_TINO"),
                              {{1, s("1 - Operação interna")}, {2, s("2 - Operação interestadual")}, {3, s("3 - Operação com exterior")}});
    campo(s("Destino da operação:"), CmbDestino);
    CmbConsuFinal = comboCodigos("CmbConsuFinal", s("CM_CONSU_FINAL"), {{0, s("0 - Normal")}, {1, s("1 - Consumidor final")}});
    campo(s("Consumidor:"), CmbConsuFinal);
    CmbIndPres = comboCodigos("CmbIndPres", s("CM_IND_PRES"),
                              {{0, s("0 - Não se aplica")},
                               {1, s("1 - Operação presencial")},
                               {2, s("2 - Operação não presencial, pela Internet")},
                               {3, s("3 - Operação não presencial, Teleatendimento")},
                               {4, s("4 - NFC-e em operação com entrega a domicílio")},
                               {9, s("9 - Operação não presencial, outros")}});
    campo(s("Presença do comprador:"), CmbIndPres);
    CmbTipEmi = comboCodigos("CmbTipEmi", s("CM_TIP_EMI"),
                             {{1, s("1 - Normal")},
                              {3, s("3 - Contingência SCAN")},
                              {4, s("4 - Contingência DPEC")},
                              {6, s("6 - Contingência SVC-AN")},
                              {7, s("7 - Contingência SVC-RS")}});
    campo(s("Tipo de emissão:"), CmbTipEmi);
    EdtDatDPEC = leituraFrmNovoPrepNFEPaginas(w, "EdtDatDPEC");
    m_campos.append({s("CM_DAT_DPEC"),
                     [this] {
                         const TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                         const QDate d = cab.Valor(s("CM_DAT_DPEC")).toDate();
                         const QTime h = cab.Valor(s("CM_HOR_DPEC")).toTime();
                         EdtDatDPEC->setText(d.isValid() ? d.toString(s("dd/MM/yyyy")) + (h.isValid() ? s(" ") + h.toString(s("HH:mm:ss")) : QString())
                                                         : QString());
                     },
                     [] {}});
    campo(s("Data/hora da contingência:"), EdtDatDPEC);
    EdtJustDPEC = textoCabecalho("EdtJustDPEC", s("CM_JUST_DPEC"), 255);
    campo(s("Justificativa da contingência:"), EdtJustDPEC);
    const auto memo = [&](QPlainTextEdit*& m, const char* nome, const QString& sColuna) {
        m = new QPlainTextEdit(w);
        m->setObjectName(QString::fromLatin1(nome));
        QPlainTextEdit* e = m;
        m_campos.append({sColuna, [this, e, sColuna] { e->setPlainText(m_prep->Documento().Cabecalho().Texto(sColuna)); },
                         [this, e, sColuna] {
                             TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                             QString sAtual = cab.Texto(sColuna);
                             sAtual.replace(s("\r\n"), s("\n"));
                             const QString t = e->toPlainText();
                             if (t != sAtual)
                                 cab.Define(sColuna, t.isEmpty() ? QVariant() : QVariant(t));
                         }});
        ligaEdicao(m);
    };
    memo(MemoInfoContribuinte, "MemoInfoContribuinte", s("CM_INFO_ADI_CONTRIBUINTE"));
    memo(MemoInfoFisco, "MemoInfoFisco", s("CM_INFO_AD_FISCO"));
    const int iFim = (iLinha + 1) / 2;
    g->addWidget(new QLabel(s("Informações adicionais de interesse do contribuinte:"), w), iFim, 0, 1, 4);
    g->addWidget(MemoInfoContribuinte, iFim + 1, 0, 1, 4);
    g->addWidget(new QLabel(s("Informações adicionais de interesse do fisco:"), w), iFim + 2, 0, 1, 4);
    g->addWidget(MemoInfoFisco, iFim + 3, 0, 1, 4);
    return w;
}

QWidget* TFrmNovoPrepNFE::montaTotais()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* topo = new QHBoxLayout;
    ChkCalcPadrao = new QCheckBox(s("Calcular totais automaticamente"), w);
    ChkCalcPadrao->setObjectName(s("ChkCalcPadrao"));
    BtnRecalcular = botaoFrmNovoPrepNFEPaginas(w, "BtnRecalcular", s("Recalcular"));
    topo->addWidget(ChkCalcPadrao);
    topo->addWidget(BtnRecalcular);
    topo->addStretch();
    v->addLayout(topo);
    auto* g = new QGridLayout;
    const QList<QPair<const char*, QString>> totais = {
        {"CM_BASE_ICMS", s("Base de cálculo do ICMS:")},     {"CM_TOT_ICMS", s("Valor do ICMS:")},
        {"CM_BASE_ICMS_ST", s("Base de cálculo do ICMS ST:")}, {"CM_TOT_ICMS_ST", s("Valor do ICMS ST:")},
        {"CM_TOT_PROD", s("Valor total dos produtos:")},     {"CM_TOT_FRETE", s("Valor do frete:")},
        {"CM_TOT_SEGURO", s("Valor do seguro:")},            {"CM_TOT_DESCONTO", s("Desconto:")},
        {"CM_TOT_II", s("Valor do II:")},                    {"CM_TOT_IPI", s("Valor do IPI:")},
        {"CM_VAL_PIS", s("Valor do PIS:")},                  {"CM_VAL_COFINS", s("Valor da COFINS:")},
        {"CM_TOT_OUTROS", s("Outras despesas:")},            {"CM_TOT_ICMS_DESO", s("ICMS desonerado:")},
        {"CM_TOT_SV", s("Valor dos serviços:")},             {"CM_BASE_ISSQN", s("Base de cálculo do ISSQN:")},
        {"CM_TOT_ISSQN", s("Valor do ISSQN:")},              {"CM_TOT_NF", s("Valor total da NF-e:")},
    };
    int i = 0;
    for (const auto& [coluna, rotulo] : totais) {
        auto* e = new TEditValor(w);
        e->setObjectName(s("Edt") + QString::fromLatin1(coluna));
        e->setProperty("coluna", QString::fromLatin1(coluna));
        e->DefineFormato(2, true);
        connect(e, &QLineEdit::textEdited, this, &TFrmNovoPrepNFE::aoEditar);
        EdtTotais.append(e);
        g->addWidget(new QLabel(rotulo, w), i / 2, (i % 2) * 2);
        g->addWidget(e, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    v->addLayout(g);
    v->addStretch();
    connect(ChkCalcPadrao, &QCheckBox::clicked, this, [this] {
        aoEditar();
        if (!m_bEditando)
            return;
        for (TEditValor* e : std::as_const(EdtTotais))
            e->setReadOnly(ChkCalcPadrao->isChecked());
    });
    connect(BtnRecalcular, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnRecalcularClick);
    return w;
}

QWidget* TFrmNovoPrepNFE::montaValidacao()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* g = new QGroupBox(s("PROBLEMAS NO PREENCHIMENTO DA NF-e"), w);
    g->setObjectName(s("GrpValidacao"));
    auto* gl = new QVBoxLayout(g);
    GridValidacao = new QTableWidget(0, 3, g);
    GridValidacao->setObjectName(s("GridValidacao"));
    GridValidacao->setHorizontalHeaderLabels({s("ABA"), s("CAMPO"), s("VALIDAÇÃO")});
    GridValidacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridValidacao->horizontalHeader()->setStretchLastSection(true);
    GridValidacao->verticalHeader()->setVisible(false);
    gl->addWidget(GridValidacao);
    v->addWidget(g);
    return w;
}

QComboBox* TFrmNovoPrepNFE::comboCodigos(const char* nome, const QString& sColuna, const QList<QPair<int, QString>>& itens)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItem(QString(), QVariant());
    for (const auto& [codigo, texto] : itens)
        c->addItem(texto, codigo);
    m_campos.append({sColuna,
                     [this, c, sColuna] {
                         const TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                         if (cab.Nulo(sColuna)) {
                             c->setCurrentIndex(0);
                             return;
                         }
                         const int iCodigo = cab.Inteiro(sColuna);
                         int i = c->findData(iCodigo);
                         // A code the list does not know is shown as it is, not lost.
                         if (i < 0) {
                             c->addItem(QString::number(iCodigo), iCodigo);
                             i = c->count() - 1;
                         }
                         c->setCurrentIndex(i);
                     },
                     [this, c, sColuna] {
                         TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                         const QVariant v = c->currentData();
                         if (!v.isValid() ? !cab.Nulo(sColuna) : (cab.Nulo(sColuna) || cab.Inteiro(sColuna) != v.toInt()))
                             cab.Define(sColuna, v.isValid() ? v : QVariant());
                     }});
    ligaEdicao(c);
    return c;
}

QLineEdit* TFrmNovoPrepNFE::textoCabecalho(const char* nome, const QString& sColuna, int iMax)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    if (iMax > 0)
        e->setMaxLength(iMax);
    m_campos.append({sColuna, [this, e, sColuna] { e->setText(m_prep->Documento().Cabecalho().Texto(sColuna)); },
                     [this, e, sColuna] {
                         TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                         const QString t = e->text();
                         if (!e->isReadOnly() && t != cab.Texto(sColuna))
                             cab.Define(sColuna, t.isEmpty() ? QVariant() : QVariant(t));
                     }});
    ligaEdicao(e);
    return e;
}

void TFrmNovoPrepNFE::ligaEdicao(QWidget* w)
{
    if (auto* e = qobject_cast<QDateEdit*>(w))
        connect(e, &QDateEdit::dateChanged, this, &TFrmNovoPrepNFE::aoEditar);
    else if (auto* l = qobject_cast<QLineEdit*>(w))
        connect(l, &QLineEdit::textEdited, this, &TFrmNovoPrepNFE::aoEditar);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        connect(c, &QComboBox::activated, this, &TFrmNovoPrepNFE::aoEditar);
    else if (auto* k = qobject_cast<QCheckBox*>(w))
        connect(k, &QCheckBox::clicked, this, &TFrmNovoPrepNFE::aoEditar);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        connect(m, &QPlainTextEdit::textChanged, this, &TFrmNovoPrepNFE::aoEditar);
}
