/*
 * Prints, saves and mails a service budget as a laser page, matrix text, thermal receipt, PDF or
 * insurer copy. One class serves two forms: m_bAvulso selects the walk-in one, which is built
 * without some controls, so code shared by both tests those pointers for null. The constructor
 * builds the pages and restores the kept options, and the first show loads the budget in iCodOS.
 * Output handlers write the edits back with gravaOs and then pass iCodOS, mostly with the choices
 * gathered by Opcoes, to the report or the text printers. Closing saves the edits and the options.
 */
#include "orders/FrmNovoOptionSvOrc.h"

#include "orders/SmsOs.h"

#include "database/Sql.h"
#include "orders/FrmDMImpOs.h"
#include "orders/ImpOrc.h"
#include "orders/ImpOrcAvulso.h"
#include "orders/ImpOsJanela.h"
#include "orders/ManualOs.h"
#include "orders/ImpOsTermica.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoOptionSvOrc);

namespace {

// The remembered options, stored under the window's name for every user and computer alike. The
// walk-in window has no address box, keeps Daruma's radio too, and opens with the delivery days
// unticked every time.
QList<TDMPrincipal::TItemStorage> itensStorageOrc(bool bAvulso)
{
    // One list serves both the restore in the constructor and the save in CarregaStorage, so a
    // control added here is kept and brought back alike.
    QList<TDMPrincipal::TItemStorage> l;
    for (const char* n : {"EdtPulaLinhas", "EdtDiasUteis", "cmbImpressora"})
        l.append({s(n), s("tedit"), s("Text")});
    for (const char* n : {"chkremov", "ChkObs", "chkOculta", "ChkOcultaEnd", "ChkFotos", "chkImpcodProd", "chkImpLoc", "ChkPercentual",
                          "ChkEntregaDiasUteis", "chkDeclara"})
        if (!bAvulso || (qstrcmp(n, "ChkOcultaEnd") != 0 && qstrcmp(n, "ChkEntregaDiasUteis") != 0))
            l.append({s(n), s("tcheckbox"), s("Checked")});
    for (const char* n : {"Rad80", "Rad89", "RadBema", "RadBobina", "RadBobina2", "RadioMatriz", "RadMatriz2", "RadioInteira", "RadioEco",
                          "RadioReduz", "RadImpFun", "RadImpTipoSv"})
        l.append({s(n), s("tradiobutton"), s("Checked")});
    if (bAvulso)
        l.append({s("RadDaruma"), s("tradiobutton"), s("Checked")});
    l.append({s("cxPageControl1"), s("tcxpagecontrol"), s("ActivePageIndex")});
    return l;
}

QToolButton* imagemOrc(QWidget* pai, const char* nome, const QString& dica, const QString& texto)
{
    auto* b = ImpOsJanela::Nomeado(new QToolButton(pai), nome);
    b->setText(texto);
    b->setToolTip(dica);
    return b;
}

} // namespace

// Builds the registered-customer form; passing true to the three-argument constructor gives the
// walk-in one.
TFrmNovoOptionSvOrc::TFrmNovoOptionSvOrc(TDMPrincipal& principal, QWidget* pai) : TFrmNovoOptionSvOrc(principal, pai, false) {}

TFrmNovoOptionSvOrc::TFrmNovoOptionSvOrc(TDMPrincipal& principal, QWidget* pai, bool bAvulso)
    : QDialog(pai), m_p(principal), m_bAvulso(bAvulso)
{
    // The kept options go by this name, so the two forms remember theirs separately.
    setObjectName(bAvulso ? s("FrmNovoOptionSvOrcAvulso") : s("FrmNovoOptionSvOrc"));
    setWindowTitle(bAvulso ? s("OPÇÕES DE IMPRESSÃO DO ORÇAMENTO DE SERVIÇO - NÃO CLIENTES") : s("OPÇÕES DE IMPRESSÃO DO ORÇAMENTO DE SERVIÇO"));

    auto* lay = new QHBoxLayout(this);
    cxPageControl1 = ImpOsJanela::Nomeado(new QTabWidget(this), "cxPageControl1");
    const auto pagina = [this](const char* nome, const QString& titulo) {
        auto* pg = ImpOsJanela::Nomeado(new QWidget(cxPageControl1), nome);
        cxPageControl1->addTab(pg, titulo);
        return pg;
    };
    montaTinta(pagina("TabTinta", s("Jato de Tinta/Laser")));
    montaMatricial(pagina("TabMatricial", s("Matricial")));
    montaTermica(pagina("TabTermica", s("Térmica (cupom)")));
    // Without this page EdtSeguradora, EdtApolice and EdtSinistro are not created, which is why
    // carregaOs and gravaOs test them first.
    if (!bAvulso)
        montaSeguradora(pagina("TabSeguradora", s("Seguradora")));
    lay->addWidget(cxPageControl1, 1);
    lay->addWidget(montaOpcoes());

    TimerConfig = ImpOsJanela::Nomeado(new QTimer(this), "TimerConfig");
    // Together with the restart on each click this merges quick changes into one write: clicks at
    // 0 ms and 300 ms store the setting once, at 800 ms.
    TimerConfig->setSingleShot(true);
    TimerConfig->setInterval(500);
    connect(TimerConfig, &QTimer::timeout, this, &TFrmNovoOptionSvOrc::TimerConfigTimer);

    // The keys of the window. The captions keep their marked letters, but the controls give up
    // their own mnemonics so that no key is claimed twice ("&Enviar" and "&Econômica").
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{btnenviaOs, BtnArCond, RadioInteira, RadioEco, RadioReduz})
        b->setShortcut(QKeySequence());
    // The shortcut belongs to the dialog and not to a page, so it answers whichever tab is in
    // front.
    const auto atalho = [this](const char* teclas, std::function<void()> f) {
        connect(new QShortcut(QKeySequence(s(teclas)), this), &QShortcut::activated, this, std::move(f));
    };
    atalho("Alt+M", [this] { chkremov->toggle(); });
    atalho("Alt+E", [this] { btnenviaOsClick(); });
    atalho("Alt+A", [this] { BtnArCondClick(); });
    atalho("Alt+I", [this] { RadioInteira->setChecked(true); });
    atalho("Alt+C", [this] { RadioEco->setChecked(true); });
    atalho("Alt+R", [this] { RadioReduz->setChecked(true); });

    // Held as a replaceable function, which BtnSalvaPDFClick and BtnPdfSegClick test before
    // calling. The path is empty when the user cancels.
    EscolheArquivoPDF = [this](const QString& sSugerido) {
        return QFileDialog::getSaveFileName(this, s("Salvar em PDF"), sSugerido, s("Documento *.pdf (*.pdf)"));
    };
    // Returns false on cancel; the text itself is checked by BtnDiasUteisClick, not here.
    PerguntaDiasUteis = [this](QString& sDias) {
        bool ok = false;
        sDias = QInputDialog::getText(this, s("Dias úteis para entrega"), s("Dias úteis para entrega"), QLineEdit::Normal, QString(), &ok);
        return ok;
    };

    // Runs once the pages and the options group exist, because it sets their controls, and
    // replaces the defaults ticked while building them.
    m_p.RestauraStorage(this, itensStorageOrc(bAvulso));
    // Daruma is the other choice of the one radio group.
    if (!RadBema->isChecked())
        RadDaruma->setChecked(true);
    // The services column is the program-wide setting, and it wins over the kept one.
    (OpcoesOs::ImprimeProfissional(m_p) ? RadImpFun : RadImpTipoSv)->setChecked(true);
}

void TFrmNovoOptionSvOrc::montaTinta(QWidget* pg)
{
    auto* lay = new QGridLayout(pg);
    auto* grpModelo = ImpOsJanela::Nomeado(new QGroupBox(s("MODELO"), pg), "GrpModeloTinta");
    auto* lm = new QVBoxLayout(grpModelo);
    RadioInteira = ImpOsJanela::Nomeado(new QRadioButton(s("Folha &Inteira"), grpModelo), "RadioInteira");
    RadioEco = ImpOsJanela::Nomeado(new QRadioButton(s("&Econômica"), grpModelo), "RadioEco");
    RadioReduz = ImpOsJanela::Nomeado(new QRadioButton(s("&Reduzida"), grpModelo), "RadioReduz");
    // A starting choice only; the kept option may replace it at the end of the constructor.
    RadioEco->setChecked(true);
    for (QRadioButton* r : {RadioInteira, RadioEco, RadioReduz})
        lm->addWidget(r);
    // The object name differs between the two forms, but both fill the same member and share the
    // click handler.
    BtnImprimirTinta = ImpOsJanela::Botao(grpModelo, m_bAvulso ? "btnimpTinta" : "BtnImprimirTinta", s("Imprimir"));
    lm->addWidget(BtnImprimirTinta);
    connect(BtnImprimirTinta, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::BtnImprimirTintaClick);
    lay->addWidget(grpModelo, 0, 0);

    auto* grpImprimir = ImpOsJanela::Nomeado(new QGroupBox(s("IMPRIMIR"), pg), "GrpImprimir");
    auto* li = new QGridLayout(grpImprimir);
    const auto chk = [grpImprimir](const char* nome, const char* texto) { return ImpOsJanela::Nomeado(new QCheckBox(s(texto), grpImprimir), nome); };
    ChkObs = chk("ChkObs", "Observações*");
    chkImpcodProd = chk("chkImpcodProd", "Código dos produtos");
    chkDeclara = chk("chkDeclara", "Declaração adicional*");
    if (!m_bAvulso) // a walk-in person has no address
        ChkOcultaEnd = chk("ChkOcultaEnd", "Endereço*");
    chkOculta = chk("chkOculta", "CPF/CNPJ e RG/IE*");
    chkremov = chk("chkremov", "Mensagem do rodapé*");
    ChkPercentual = chk("ChkPercentual", "Percentual de desconto*");
    ChkFotos = chk("ChkFotos", "Fotos*");
    QList<QCheckBox*> caixas = {ChkObs, chkImpcodProd, chkDeclara, ChkOcultaEnd, chkOculta, chkremov, ChkPercentual, ChkFotos};
    // The walk-in form has no address box, and dropping the null closes the gap in the two-column
    // grid. chkOculta is at index 4, row 2 column 0, with the address box, and at index 3, row 1
    // column 1, without it. At most eight boxes fill rows 0 to 3, which leaves row 4 for the
    // delivery days.
    caixas.removeAll(nullptr);
    for (int i = 0; i < caixas.size(); ++i)
        li->addWidget(caixas[i], i / 2, i % 2);
    ChkEntregaDiasUteis = chk("ChkEntregaDiasUteis", "Entrega em dias úteis*");
    li->addWidget(ChkEntregaDiasUteis, 4, 0);
    auto* ld = new QHBoxLayout;
    ld->addWidget(new QLabel(s("Entrega em:"), grpImprimir));
    EdtDiasUteis = ImpOsJanela::Nomeado(new QLineEdit(grpImprimir), "EdtDiasUteis");
    // Typing is barred so that a new value has to pass the number check in BtnDiasUteisClick.
    EdtDiasUteis->setReadOnly(true);
    EdtDiasUteis->setMaximumWidth(50);
    ld->addWidget(EdtDiasUteis);
    BtnDiasUteis = ImpOsJanela::Botao(grpImprimir, "BtnDiasUteis", s("..."));
    BtnDiasUteis->setMaximumWidth(40);
    ld->addWidget(BtnDiasUteis);
    ld->addWidget(new QLabel(s("dias úteis"), grpImprimir));
    ld->addStretch();
    li->addLayout(ld, 4, 1);
    connect(BtnDiasUteis, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::BtnDiasUteisClick);
    li->addWidget(ImpOsJanela::Nomeado(new QLabel(s("* Apenas para modelos Folha Inteira e Econômica."), grpImprimir), "LblNota"), 5, 0, 1, 2);
    lay->addWidget(grpImprimir, 0, 1);

    auto* grpObs = ImpOsJanela::Nomeado(new QGroupBox(pg), "GrpObsImp");
    auto* lo = new QGridLayout(grpObs);
    lo->addWidget(new QLabel(s("Observações que podem ser Impressas"), grpObs), 0, 0);
    BtnObsPadrao = ImpOsJanela::Botao(grpObs, "BtnObsPadrao", s("..."));
    BtnObsPadrao->setMaximumWidth(40);
    lo->addWidget(BtnObsPadrao, 0, 1);
    DbRichObs = ImpOsJanela::MontaObs(grpObs, "DbRichObs");
    // Lets eventFilter check, as the box gains focus, that the budget may still be altered.
    DbRichObs->installEventFilter(this);
    lo->addWidget(DbRichObs, 1, 0, 1, 2);
    connect(BtnObsPadrao, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::BtnObsPadraoClick);
    lay->addWidget(grpObs, 1, 0, 1, 2);

    auto* grpDecl = ImpOsJanela::Nomeado(new QGroupBox(s("DECLARAÇÃO ADICIONAL"), pg), "GrpDeclaracao");
    auto* lg = new QGridLayout(grpDecl);
    lg->addWidget(new QLabel(s("Nome"), grpDecl), 0, 0);
    EdtNomeDeclaracao = ImpOsJanela::Nomeado(new QLineEdit(grpDecl), "EdtNomeDeclaracao");
    EdtNomeDeclaracao->setMaxLength(150);
    lg->addWidget(EdtNomeDeclaracao, 0, 1);
    if (!m_bAvulso) { // the declarant among the customer's representatives
        Image10 = imagemOrc(grpDecl, "Image10", s("Selecionar representante"), s("..."));
        lg->addWidget(Image10, 0, 2);
        connect(Image10, &QToolButton::clicked, this, &TFrmNovoOptionSvOrc::Image10Click);
    }
    lg->addWidget(new QLabel(s("CPF"), grpDecl), 1, 0);
    EdtCpfDeclaracao = ImpOsJanela::Nomeado(new QLineEdit(grpDecl), "EdtCpfDeclaracao");
    EdtCpfDeclaracao->setMaxLength(25);
    lg->addWidget(EdtCpfDeclaracao, 1, 1);
    BtnDeclaracao = ImpOsJanela::Botao(grpDecl, "BtnDeclaracao", s("Visualizar/Alterar declaração"));
    lg->addWidget(BtnDeclaracao, 1, 2);
    connect(BtnDeclaracao, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::BtnDeclaracaoClick);
    lay->addWidget(grpDecl, 2, 0, 1, 2);
}

void TFrmNovoOptionSvOrc::montaMatricial(QWidget* pg)
{
    RadioMatriz = ImpOsJanela::Nomeado(new QRadioButton(s("Matricial"), pg), "RadioMatriz");
    RadMatriz2 = ImpOsJanela::Nomeado(new QRadioButton(s("Matricial 2"), pg), "RadMatriz2");
    RadBobina = ImpOsJanela::Nomeado(new QRadioButton(s("Bobina"), pg), "RadBobina");
    RadBobina2 = ImpOsJanela::Nomeado(new QRadioButton(s("Bobina 2"), pg), "RadBobina2");
    RadioMatriz->setChecked(true);
    // MontaMatricial returns the page's controls as one struct, which is assigned to the
    // base-class part of this window. EdtImpMatricial, BtnSelMatricial and BtnImprimirMatricial
    // can be used only from here on, so the filter and the connections must follow. The callback
    // works out the printer path again through CaminhoMatriz.
    static_cast<ImpOsJanela::TPaginaMatricial&>(*this) = ImpOsJanela::MontaMatricial(
        pg, {RadioMatriz, RadMatriz2, RadBobina, RadBobina2},
        m_bAvulso ? s("Para impressões do tipo MATRICIAL é necessário informar em qual impressora será impressa o ORÇAMENTO.")
                  : s("Para impressões do tipo MATRICIAL é necessário informar em qual impressora será impresso o ORÇAMENTO."),
        [this] { CaminhoMatriz(); });
    // A double click on the path opens the printer selection; see eventFilter.
    EdtImpMatricial->installEventFilter(this);
    connect(BtnSelMatricial, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::BtnSelMatricialClick);
    connect(BtnImprimirMatricial, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::BtnImprimirMatricialClick);
}

void TFrmNovoOptionSvOrc::montaTermica(QWidget* pg)
{
    // Filled through the base-class part as on the matrix page. The callback reloads the
    // configuration list after the settings window closes, since the user may have changed it
    // there.
    static_cast<ImpOsJanela::TPaginaTermica&>(*this) = ImpOsJanela::MontaTermica(pg, [this] {
        Janelas::AbreModal(s("TFrmConfigsBematech"), m_p, this);
        CarregaConfigMP(tipoTermica());
    });
    RadDaruma->setChecked(true);
    connect(BtnImprimirTermica, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::BtnImprimirTermicaClick);
}

void TFrmNovoOptionSvOrc::montaSeguradora(QWidget* pg)
{
    auto* lay = new QVBoxLayout(pg);
    auto* grp = ImpOsJanela::Nomeado(new QGroupBox(s("  DADOS DA SEGURADORA  "), pg), "GrpSeguradora");
    auto* lg = new QGridLayout(grp);
    // A length of 0 marks a field the user cannot type in. The insurer's name is such a field, as
    // it changes only by picking or removing an insurer, while policy and claim take up to 30
    // characters.
    const auto campo = [&](int l, const char* rotulo, const char* nome, int iTamanho) {
        auto* e = ImpOsJanela::Nomeado(new QLineEdit(grp), nome);
        if (iTamanho > 0)
            e->setMaxLength(iTamanho);
        else
            e->setReadOnly(true);
        lg->addWidget(new QLabel(s(rotulo), grp), l, 0);
        lg->addWidget(e, l, 1);
        return e;
    };
    EdtSeguradora = campo(0, "Seguradora", "EdtSeguradora", 0);
    EdtApolice = campo(1, "Apólice Nº", "EdtApolice", 30);
    EdtSinistro = campo(2, "Sinistro", "EdtSinistro", 30);
    ImgSelSeg = imagemOrc(grp, "ImgSelSeg", s("Selecionar seguradora"), s("..."));
    Image6 = imagemOrc(grp, "Image6", s("Retirar seguradora"), s("X"));
    lg->addWidget(ImgSelSeg, 0, 2);
    lg->addWidget(Image6, 0, 3);
    lay->addWidget(grp);
    auto* lb = new QHBoxLayout;
    BtnEnviaOSSeg = ImpOsJanela::Botao(pg, "BtnEnviaOSSeg", s("Enviar por e-mail"));
    BtnPdfSeg = ImpOsJanela::Botao(pg, "BtnPdfSeg", s("Salvar em *.PDF"));
    BtnImpOsSeg = ImpOsJanela::Botao(pg, "BtnImpOsSeg", s("Imprimir"));
    for (QPushButton* b : {BtnEnviaOSSeg, BtnPdfSeg, BtnImpOsSeg})
        lb->addWidget(b);
    connect(BtnEnviaOSSeg, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::BtnEnviaOSSegClick);
    connect(BtnPdfSeg, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::BtnPdfSegClick);
    connect(BtnImpOsSeg, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::BtnImpOsSegClick);
    connect(ImgSelSeg, &QToolButton::clicked, this, &TFrmNovoOptionSvOrc::ImgSelSegClick);
    connect(Image6, &QToolButton::clicked, this, &TFrmNovoOptionSvOrc::Image6Click);
    lay->addLayout(lb);
    lay->addStretch();
}

QGroupBox* TFrmNovoOptionSvOrc::montaOpcoes()
{
    auto* grp = ImpOsJanela::Nomeado(new QGroupBox(s("  OPÇÕES  "), this), "GrpOpcoes");
    auto* lay = new QVBoxLayout(grp);
    btnenviaOs = ImpOsJanela::Botao(grp, "btnenviaOs", s("&Enviar por e-mail"));
    BtnSalvaPDF = ImpOsJanela::Botao(grp, "BtnSalvaPDF", s("Salvar em PDF"));
    if (!m_bAvulso) { // they need a registered customer
        BtnReqProd = ImpOsJanela::Botao(grp, "BtnReqProd", s("Requisição de produtos"));
        BtnSMS = ImpOsJanela::Botao(grp, "BtnSMS", s("Enviar SMS para o Cliente"));
    }
    BtnArCond = ImpOsJanela::Botao(grp, "BtnArCond", s("Dados para &ar condicionado"));
    if (!m_bAvulso)
        BtnPedido = ImpOsJanela::Botao(grp, "BtnPedido", s("Pedido de produtos"));
    BtnInstrucoes = ImpOsJanela::Botao(grp, m_bAvulso ? "btnVideoAula2" : "BtnInstrucoes", s("Instruções"));
    // BtnReqProd, BtnSMS and BtnPedido are not created for a walk-in person and are skipped here
    // as null.
    for (QPushButton* b : {btnenviaOs, BtnSalvaPDF, BtnReqProd, BtnSMS, BtnArCond, BtnPedido, BtnInstrucoes})
        if (b)
            lay->addWidget(b);
    connect(btnenviaOs, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::btnenviaOsClick);
    connect(BtnSalvaPDF, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::BtnSalvaPDFClick);
    connect(BtnArCond, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::BtnArCondClick);
    connect(BtnInstrucoes, &QPushButton::clicked, this, [this] { ManualOs::Abre(m_p, ManualOs::GuiaOpcoesOrcamento(m_bAvulso)); });
    if (!m_bAvulso) {
        connect(BtnReqProd, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::BtnReqProdClick);
        connect(BtnPedido, &QPushButton::clicked, this, &TFrmNovoOptionSvOrc::BtnPedidoClick);
        // The lambda reads iCodOS at the click, so the code may be set after the window is built.
        connect(BtnSMS, &QPushButton::clicked, this, [this] { TSmsOs(m_p).MostraMenu(this, iCodOS, -1, false); });
    }

    auto* grpSv = ImpOsJanela::Nomeado(new QGroupBox(m_bAvulso ? s("  SERVIÇOS  - IMPRIMIR  ") : s("  SERVIÇOS - IMPRIMIR  "), grp),
                                       "GrpServicos");
    auto* ls = new QVBoxLayout(grpSv);
    RadImpFun = ImpOsJanela::Nomeado(new QRadioButton(s("Profissional que executou o serviço"), grpSv), "RadImpFun");
    RadImpTipoSv = ImpOsJanela::Nomeado(new QRadioButton(s("Tipo do serviço"), grpSv), "RadImpTipoSv");
    ls->addWidget(RadImpFun);
    ls->addWidget(RadImpTipoSv);
    // Uses clicked and not toggled: setChecked does not emit clicked, so the constructor can tick
    // a radio without writing the program-wide setting back.
    for (QRadioButton* r : {RadImpFun, RadImpTipoSv})
        connect(r, &QRadioButton::clicked, this, [this] { TimerConfig->start(); });
    lay->addWidget(grpSv);
    lay->addStretch();
    return grp;
}

QString TFrmNovoOptionSvOrc::janelaMatricial() const
{
    // CaminhoMatriz and the printer selection window must both use this key; with different ones a
    // printer chosen there would not be found here.
    return s(m_bAvulso ? OpcoesOrc::kJanelaMatricialAvulso : OpcoesOrc::kJanelaMatricial);
}

QString TFrmNovoOptionSvOrc::tipoTermica() const
{
    // Chooses the thermal configuration to load, with a separate type for each form. It is used on
    // the first show and again after the settings window closes.
    return s(m_bAvulso ? OpcoesOrc::kTipoTermicaAvulso : OpcoesOrc::kTipoTermica);
}

ImpOrc::TOrigemOrc TFrmNovoOptionSvOrc::origem() const
{
    return m_bAvulso ? ImpOrc::TOrigemOrc::Avulso : ImpOrc::TOrigemOrc::Cliente;
}

// ---- the budget row ----------------------------------------------------------------------------

void TFrmNovoOptionSvOrc::carregaOs()
{
    // The left join keeps the budget's row when it has no insurer or its insurer's row is gone.
    // The columns are read by position below, so their order in the SELECT matters.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT O.CM_NUM_OS, O.CM_COD_CLI, O.CM_OBS_IMP, O.CM_NOM_DECLARACAO, O.CM_CPF_DECLARACAO, O.CM_COD_SEG, "
                                  "S.CM_NOM_SEG, O.CM_APO_LIC, O.CM_SINS_TRO FROM TAB_CAD_OS O "
                                  "LEFT JOIN TAB_CAD_SEG S ON S.CM_COD_SEG = O.CM_COD_SEG WHERE O.CM_COD_OS = ?"),
                                {iCodOS});
    // With no such budget the controls, m_numOs and m_codCli keep their values.
    if (!q.next())
        return;
    m_numOs = q.value(0).toString().trimmed();
    m_codCli = q.value(1).toInt();
    {
        // Loading is not an edit, so listeners of the remarks box are not told of it. The block
        // ends with these braces.
        const QSignalBlocker b(DbRichObs);
        DbRichObs->setPlainText(q.value(2).toString());
    }
    EdtNomeDeclaracao->setText(q.value(3).toString());
    EdtCpfDeclaracao->setText(q.value(4).toString());
    if (EdtSeguradora) {
        const int iSeg = q.value(5).toInt();
        // Three outcomes: no insurer code gives an empty field, a code whose name comes back null
        // gives "Não selecionada", and otherwise the trimmed name is shown. Code 7 with no row in
        // TAB_CAD_SEG is the second case.
        EdtSeguradora->setText(iSeg > 0 ? (q.value(6).isNull() ? s("Não selecionada") : q.value(6).toString().trimmed()) : QString());
        EdtApolice->setText(q.value(7).toString());
        EdtSinistro->setText(q.value(8).toString());
    }
}

// What this window changes of the budget: the remarks (without tabs), the declarant and the
// insurer's policy and claim numbers.
void TFrmNovoOptionSvOrc::gravaOs()
{
    // The outputs are given iCodOS and not the text of these boxes, so edits have to be stored
    // before anything is printed, saved or mailed.
    ImpOsJanela::GravaObsDeclaracao(m_p, iCodOS, DbRichObs, EdtNomeDeclaracao, EdtCpfDeclaracao);
    if (EdtApolice && iCodOS > 0)
        OpcoesOrc::GravaApoliceSinistro(m_p, iCodOS, EdtApolice->text(), EdtSinistro->text());
}

// Asks the shared check and, when it refuses, puts the stored values back on screen. Callers have
// only to stop and move the focus away.
bool TFrmNovoOptionSvOrc::PodeAlterarOS(int iCodOs)
{
    if (OpcoesOrc::PodeAlterarOS(m_p, iCodOs))
        return true;
    carregaOs(); // unsaved edits are dropped
    return false;
}

void TFrmNovoOptionSvOrc::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The load waits for the first show because iCodOS is not a constructor argument. Later shows
    // skip it, so a window hidden and shown again does not lose its edits.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // Depends on the model radios, the width radio and the printer field, which the constructor
    // has restored by now.
    CaminhoMatriz();
    CarregaConfigMP(tipoTermica());
    // A walk-in person has no customer row nor representatives: the user types the declarant.
    if (!m_bAvulso)
        OpcoesOs::PreencheDeclarante(m_p, iCodOS);
    // Comes last: PreencheDeclarante receives no controls, so a declarant it stores can show up
    // only through this read.
    carregaOs();
}

// QDialog brings accept, reject, Esc and the close box here, so leaving by any of them stores the
// edits; there is no way out that cancels them.
void TFrmNovoOptionSvOrc::done(int r)
{
    gravaOs();
    CarregaStorage();
    QDialog::done(r);
}

void TFrmNovoOptionSvOrc::CarregaStorage()
{
    // Despite its name this method saves. iCodCtrImpMP comes from CarregaConfigMP, which therefore
    // has to run first; the first show sees to that.
    ImpOsJanela::GravaConfigMP(m_p, CmbConfigMp->currentText(), iCodCtrImpMP);
    m_p.GuardaStorage(this, itensStorageOrc(m_bAvulso));
}

void TFrmNovoOptionSvOrc::CarregaConfigMP(const QString& sImpressao)
{
    // Fills the combo and keeps the returned code, which CarregaStorage hands back when it saves
    // the chosen configuration.
    iCodCtrImpMP = ImpOsJanela::CarregaConfigMP(m_p, sImpressao, CmbConfigMp);
}

// ---- printer path ------------------------------------------------------------------------------

OpcoesOs::TModeloTexto TFrmNovoOptionSvOrc::ModeloTexto() const
{
    using M = OpcoesOs::TModeloTexto;
    // Pairs each radio with its model. BtnImprimirMatricialClick takes the result Nenhum as no
    // model selected.
    return ImpOsJanela::ModeloMarcado({{RadBobina, M::Bobina}, {RadBobina2, M::Bobina2}, {RadMatriz2, M::Matricial2}, {RadioMatriz, M::Matricial}});
}

void TFrmNovoOptionSvOrc::CaminhoMatriz()
{
    // Recomputes the path from the ticked model, the width and the printer field. The field is
    // only a display of that result, so it is emptied first.
    EdtImpMatricial->clear();
    if (!m_bAvulso) {
        EdtImpMatricial->setText(ImpOsJanela::CaminhoMatriz(m_p, janelaMatricial(), cmbImpressora->text(), ModeloTexto(), Rad80->isChecked()));
        return;
    }
    // This is state of the shared data module, not of the window, and it is set before the path is
    // looked up.
    m_p.sCaminhoAtual = cmbImpressora->text();
    const QString sTipo = OpcoesOrc::TipoCaminhoAvulso(ModeloTexto(), Rad80->isChecked());
    // An empty type means there is no path to look up for this combination, so the field shows the
    // "not selected" text.
    EdtImpMatricial->setText(sTipo.isEmpty() ? ImpOsJanela::kNaoSelecionada : m_p.DevolveCaminhoMatricial(janelaMatricial(), sTipo));
}

void TFrmNovoOptionSvOrc::BtnSelMatricialClick()
{
    Janelas::AbreModal(s("TFrmCfgImpMatricial"), m_p, this, {{"sJanela", janelaMatricial()}});
    // The selection window may have changed the stored path, so it is read again.
    CaminhoMatriz();
}

// ---- remarks, declaration, delivery days, services column ---------------------------------------

bool TFrmNovoOptionSvOrc::eventFilter(QObject* o, QEvent* e)
{
    // The permission check stands last because it can reload the row and drop edits; it must run
    // only when the remarks box of an existing budget gains focus.
    if (o == DbRichObs && e->type() == QEvent::FocusIn && iCodOS > 0 && !PodeAlterarOS(iCodOS)) {
        // Moves the focus off the box so that typing cannot go on in it; returning true then ends
        // the handling of the event.
        RadioEco->setFocus();
        return true;
    }
    if (o == EdtImpMatricial && e->type() == QEvent::MouseButtonDblClick) {
        BtnSelMatricialClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFrmNovoOptionSvOrc::BtnObsPadraoClick()
{
    // The button writes to the remarks without the box gaining focus first, so the check made in
    // eventFilter is repeated here.
    if (!PodeAlterarOS(iCodOS)) {
        RadioEco->setFocus();
        return;
    }
    ImpOsJanela::EscolheObsPadrao(m_p, this, DbRichObs);
}

void TFrmNovoOptionSvOrc::BtnDeclaracaoClick()
{
    // Stores the pending edits before another window takes over; that window receives only the
    // type "OC".
    gravaOs();
    Janelas::AbreModalEsmaecido(s("TFrmCadDeclaracao"), m_p, this, {{"sTipo", s("OC")}});
}

void TFrmNovoOptionSvOrc::Image10Click()
{
    // Saves at once, but only when the helper reports that a representative was taken. m_codCli,
    // read by carregaOs, says whose representatives to offer.
    if (ImpOsJanela::DeclaranteDoRepresentante(m_p, this, m_codCli, EdtNomeDeclaracao, EdtCpfDeclaracao))
        gravaOs();
}

void TFrmNovoOptionSvOrc::BtnDiasUteisClick()
{
    QString sDias;
    // A cancelled prompt, an unset function and text that is not an integer all lead to the same
    // warning and an emptied field. " 5 " is trimmed and accepted as 5, while "5a" is refused.
    bool ok = PerguntaDiasUteis && PerguntaDiasUteis(sDias);
    int n = 0;
    if (ok)
        n = sDias.trimmed().toInt(&ok);
    if (!ok) {
        m_p.Mensagens().Aviso(s("Digite apenas números."), s("Aviso"));
        EdtDiasUteis->clear();
        return;
    }
    // Written from the parsed number and not from the typed text, so "007" shows as 7.
    EdtDiasUteis->setText(QString::number(n));
}

void TFrmNovoOptionSvOrc::TimerConfigTimer()
{
    TimerConfig->stop();
    // Stores true for the professional and false for the type of service. The constructor reads
    // the setting back through OpcoesOs::ImprimeProfissional.
    OpcoesOs::GravaImpSv(m_p, RadImpFun->isChecked());
}

// ---- outputs -----------------------------------------------------------------------------------

OpcoesOrc::TOpcoes TFrmNovoOptionSvOrc::Opcoes() const
{
    OpcoesOrc::TOpcoes op;
    // The report's model codes are 0 for the full page, 1 for the economic one and 3 for the
    // reduced one, with -1 when none is ticked. The radios exclude one another, so the order of
    // the tests does not matter.
    op.iTipo = RadioEco->isChecked() ? 1 : RadioInteira->isChecked() ? 0 : RadioReduz->isChecked() ? 3 : -1;
    op.bObs = ChkObs->isChecked();
    op.bCodProd = chkImpcodProd->isChecked();
    op.bDeclaracao = chkDeclara->isChecked();
    // In spite of its name, a ticked box asks for the address to be printed, and chkOculta does
    // the same for the documents. The walk-in form has no address box and passes false.
    op.bEndereco = ChkOcultaEnd && ChkOcultaEnd->isChecked();
    op.bDocumentos = chkOculta->isChecked();
    op.bRodape = chkremov->isChecked();
    op.bPercentual = ChkPercentual->isChecked();
    op.bFotos = ChkFotos->isChecked();
    op.bDiasUteis = ChkEntregaDiasUteis->isChecked();
    // The text is passed on even with the delivery box unticked; bDiasUteis tells the report
    // whether it was asked for.
    op.sDiasUteis = EdtDiasUteis->text();
    op.bProfissional = RadImpFun->isChecked();
    return op;
}


void TFrmNovoOptionSvOrc::BtnImprimirTintaClick()
{
    // Disabled while the job runs so that a second click cannot start another one; both branches
    // reach the line that enables it again.
    BtnImprimirTinta->setEnabled(false);
    if (!RadioInteira->isChecked() && !RadioEco->isChecked() && !RadioReduz->isChecked())
        m_p.Mensagens().Aviso(s("Necessário selecionar um modelo antes de imprimir."), s("Aviso"));
    else
        Imprimir(s("TINTA"));
    BtnImprimirTinta->setEnabled(true);
}

void TFrmNovoOptionSvOrc::BtnImprimirMatricialClick()
{
    // Imprimir takes no line count, so the member has to be refreshed from the field before the
    // call.
    iPulaLinhas = ImpOsJanela::PulaLinhas(EdtPulaLinhas);
    if (ModeloTexto() == OpcoesOs::TModeloTexto::Nenhum) {
        m_p.Mensagens().Aviso(s("Necessário selecionar um modelo antes de imprimir."), s("Aviso"));
        return;
    }
    Imprimir(s("MATRICIAL"));
}

void TFrmNovoOptionSvOrc::BtnImprimirTermicaClick()
{
    // Only the Bematech receipt is printed with a named configuration; Daruma goes ahead without
    // one.
    if (RadBema->isChecked() && CmbConfigMp->currentText().trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("Selecione a configuração(Bematech) desse computador."), s("Aviso"));
        return;
    }
    Imprimir(s("TERMICA"));
}

void TFrmNovoOptionSvOrc::Imprimir(const QString& sTipo)
{
    // Done for all kinds of output, since each reads the budget by its code.
    gravaOs();
    // Both kinds share the same report. bImpSeguradora, not sTipo, decides whether it comes out as
    // the insurer's copy.
    if (sTipo == s("TINTA") || sTipo == s("SEGURADORA")) {
        TFrmDMImpOS rel(m_p);
        OpcoesOrc::PreencheRelatorio(m_p, iCodOS, Opcoes(),
                                     bImpSeguradora ? OpcoesOrc::TSaida::ImpressaoSeguradora : OpcoesOrc::TSaida::Impressao, rel, m_bAvulso);
        // Cleared as soon as the report is filled, so that the next print is an ordinary one
        // again.
        bImpSeguradora = false;
        // A print that fails without an error text ends silently.
        if (!rel.Imprimir() && !rel.Erro().isEmpty())
            m_p.Mensagens().Aviso(rel.Erro(), s("Aviso"));
    } else if (sTipo == s("MATRICIAL")) {
        // Worked out again at the last moment, so the port matches the model and width ticked now.
        CaminhoMatriz();
        const QString sPorta = EdtImpMatricial->text().trimmed();
        if (!ImpOsJanela::TemImpressora(m_p, sPorta))
            return;
        using L = ImpOrc::TLayoutOrc;
        const bool b89 = Rad89->isChecked();
        L layout = L::Matricial;
        // Width matters only to the two roll models: Bobina2 gives Bobina2_89 with Rad89 ticked
        // and Bobina2_80 otherwise. Plain Matricial falls to the default and keeps the layout set
        // above.
        switch (ModeloTexto()) {
        case OpcoesOs::TModeloTexto::Bobina: layout = b89 ? L::Bobina89 : L::Bobina80; break;
        case OpcoesOs::TModeloTexto::Bobina2: layout = b89 ? L::Bobina2_89 : L::Bobina2_80; break;
        case OpcoesOs::TModeloTexto::Matricial2: layout = L::Matricial2; break;
        default: break;
        }
        ImpOrc::ImprimeNaPorta(m_p, iCodOS, layout, sPorta, iPulaLinhas, origem());
    } else if (sTipo == s("TERMICA"))
        imprimeTermica();
}

// The Bematech and Daruma receipts of the budget, with the products' places when asked for.
void TFrmNovoOptionSvOrc::imprimeTermica()
{
    // The two loaders return the same structure, so the receipt code below serves both forms;
    // origem() still tells the printers which kind of budget it is.
    const ImpOs::TDadosTexto d = m_bAvulso ? ImpOrcAvulso::Carrega(m_p, iCodOS) : ImpOs::Carrega(m_p, iCodOS);
    const ImpOs::TOpcoesTermica op = ImpOsJanela::OpcoesTermica(m_p, d, chkImpLoc->isChecked());
    if (RadBema->isChecked())
        ImpOrc::ImprimeBematech(m_p, d, CmbConfigMp->currentText(), op, origem());
    else if (RadDaruma->isChecked())
        ImpOrc::ImprimeDaruma(m_p, d, op, origem());
}

void TFrmNovoOptionSvOrc::BtnSalvaPDFClick()
{
    BtnSalvaPDF->setEnabled(false);
    gravaOs();
    // The suggested name uses the budget's number as read by carregaOs, so number 123 gives
    // ORC_123. A cancelled dialog yields an empty path, which also goes through ArquivoLivre;
    // nothing is written unless that returns true.
    const QString sEscolhido = EscolheArquivoPDF ? EscolheArquivoPDF(s("ORC_") + m_numOs) : QString();
    if (ImpOsJanela::ArquivoLivre(m_p, sEscolhido))
        ImpOsJanela::SalvaPDF(m_p, sEscolhido, [this](TFrmDMImpOS& rel) {
            OpcoesOrc::PreencheRelatorio(m_p, iCodOS, Opcoes(), OpcoesOrc::TSaida::PDF, rel, m_bAvulso);
        });
    BtnSalvaPDF->setEnabled(true);
}

void TFrmNovoOptionSvOrc::btnenviaOsClick()
{
    // Blocks a second click while the message is being prepared.
    btnenviaOs->setEnabled(false);
    gravaOs();
    // Named after the document, the walk-in one too: the file goes out as the attachment.
    ImpOsJanela::EnviaPorEmail(
        m_p, this, s("ORC_") + m_numOs, m_bAvulso ? TtipoEmails::tpSvOrcAvu : TtipoEmails::tpSvOrc, m_codCli,
        [this](TFrmDMImpOS& rel) { OpcoesOrc::PreencheRelatorio(m_p, iCodOS, Opcoes(), OpcoesOrc::TSaida::Email, rel, m_bAvulso); },
        m_sEmailAvulso);
    btnenviaOs->setEnabled(true);
}

// ---- requisition, purchase order, air-conditioning data ------------------------------------------

void TFrmNovoOptionSvOrc::BtnReqProdClick()
{
    ImpOsJanela::AbreRequisicao(m_p, this, iCodOS, true);
}

void TFrmNovoOptionSvOrc::BtnPedidoClick()
{
    gravaOs();
    // Only products with a stock code above zero can be ordered; rows with a zero, negative or
    // null CM_COD_EST do not count.
    if (Sql::Primeiro(m_p.DBAUTO(), s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_COD_EST > 0"), {iCodOS}).toInt() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum produto a ser incluído no pedido."), s("Aviso"));
        return;
    }
    // Marks an empty selection. It is the starting value of sCodProdSel, so getting it back
    // unchanged means that nothing was picked.
    const QString sNenhum = s("-1:0");
    // Created and run in two steps because the choice is read from a property after exec, while
    // the window still exists. A null result means it could not be created.
    auto sel = Janelas::CriaModal(s("TFrmSelProdutosPedido"), m_p, this, {{"iCodOs", iCodOS}, {"iCodVnd", -1}, {"sCodProdSel", sNenhum}});
    if (!sel)
        return;
    sel->exec();
    const QString sProdutos = sel->property("sCodProdSel").toString();
    if (sProdutos.isEmpty() || sProdutos == sNenhum)
        return;
    // Receives the chosen products along with the budget's code and number. A number that is not a
    // plain integer goes as 0, which is what toInt returns on failure.
    auto gera = Janelas::CriaModal(s("TFrmGeraPedidoProd"), m_p, this,
                                   {{"iCodOs", iCodOS}, {"iCodVnd", -1}, {"sCodProdSel", sProdutos}, {"iNumeroOrigem", m_numOs.toInt()},
                                    {"iCodPedidosCriados", -1}});
    if (!gera)
        return;
    gera->exec();
    // Stays at the -1 it was given unless the window sets it, and then the list of created orders
    // is not opened.
    const int iPedidos = gera->property("iCodPedidosCriados").toInt();
    if (iPedidos > 0)
        Janelas::AbreModal(s("TFrmPedidosCriados"), m_p, this, {{"iCodPedidos", iPedidos}});
}

void TFrmNovoOptionSvOrc::BtnArCondClick()
{
    gravaOs();
    if (iCodOS <= 0)
        return;
    // The property is spelled icodOS here, unlike iCodOs in the windows above. Property names are
    // case-sensitive, so keep the spelling.
    Janelas::AbreModal(s("TFrmArcond"), m_p, this, {{"icodOS", iCodOS}});
}

// ---- insurer ----------------------------------------------------------------------------------

void TFrmNovoOptionSvOrc::ImgSelSegClick()
{
    // Saved first because carregaOs below overwrites the fields; a policy number just typed would
    // otherwise be lost.
    gravaOs();
    // Closing without a choice gives -1, which leaves the budget's insurer as it was.
    const int iSeg = Janelas::AbreEscolhaEsmaecido(s("TFrmSelSeg"), m_p, this).Escolha<int>().value_or(-1);
    if (iSeg > 0 && iCodOS > 0) {
        OpcoesOrc::DefineSeguradora(m_p, iCodOS, iSeg);
        carregaOs();
    }
}

void TFrmNovoOptionSvOrc::Image6Click()
{
    gravaOs();
    // Asks for the stored insurer instead of reading the field, which is only a display.
    if (OpcoesOrc::Seguradora(m_p, iCodOS) <= 0) {
        m_p.Mensagens().Informacao(s("Nenhuma seguradora selecionada!"), s("Informação"));
        return;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja remover a seleção de seguradora para essa Orçamento?"), s("Pergunta")))
        return;
    // -1 stands for no insurer; the reload then empties the name on screen.
    OpcoesOrc::DefineSeguradora(m_p, iCodOS, -1);
    carregaOs();
}

void TFrmNovoOptionSvOrc::BtnImpOsSegClick()
{
    // Imprimir reads this flag to fill the report as the insurer's copy, so it must be set before
    // the call.
    bImpSeguradora = true;
    Imprimir(s("SEGURADORA"));
    bImpSeguradora = false;
}

void TFrmNovoOptionSvOrc::BtnPdfSegClick()
{
    gravaOs();
    // The longer prefix keeps the insurer's copy apart from the ordinary PDF: for budget 123 they
    // are ORC_SEG_123 and ORC_123.
    const QString sEscolhido = EscolheArquivoPDF ? EscolheArquivoPDF(s("ORC_SEG_") + m_numOs) : QString();
    if (!ImpOsJanela::ArquivoLivre(m_p, sEscolhido))
        return;
    // Filled only once the file name has been accepted, so a cancelled or refused choice costs no
    // report.
    TFrmDMImpOS rel(m_p);
    // The walk-in flag is left out, as this tab is built only for the customer form.
    OpcoesOrc::PreencheRelatorio(m_p, iCodOS, Opcoes(), OpcoesOrc::TSaida::PDFSeguradora, rel);
    m_p.Mensagens().Informacao(rel.GerarPDF(sEscolhido) ? s("Arquivo gerado com sucesso.") : s("Não foi possível gerar o PDF."),
                               s("Informação"));
}

void TFrmNovoOptionSvOrc::BtnEnviaOSSegClick()
{
    // The mail uses the same type as the customer's budget, tpSvOrc; what makes it the insurer's
    // copy is the EmailSeguradora output given to the report.
    gravaOs();
    // Named after the budget, as its insurer PDF is: one fixed name would let a second mail
    // attach the first budget's file.
    ImpOsJanela::EnviaPorEmail(m_p, this, s("ORC_SEG_") + m_numOs, TtipoEmails::tpSvOrc, m_codCli, [this](TFrmDMImpOS& rel) {
        OpcoesOrc::PreencheRelatorio(m_p, iCodOS, Opcoes(), OpcoesOrc::TSaida::EmailSeguradora, rel);
    });
}
