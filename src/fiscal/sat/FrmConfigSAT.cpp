/*
 * Shows and edits the single SAT settings row, and takes the software house's signature in a small
 * second dialog. The constructor builds the widgets, reads the row into m_linha and lets mostra()
 * fill them; Linha() goes the other way, and saving, testing and associating all work on its
 * result, so they see edits not yet saved. User edits reach editando(), which sets bEditando and
 * enables BtnSalvar. The Bematech choice has a path of its own: carregaBematech() loads it and
 * closeEvent() writes it, whether or not the row was saved.
 */
#include "fiscal/sat/FrmConfigSAT.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "ui/Controles.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QUrl>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Windows are opened elsewhere by class name as a string, as FrmCtrSAT.cpp does with
// "TFrmConfigSAT", so renaming a class here means changing those strings too.
REGISTRA_JANELA(TFrmConfigSAT);
REGISTRA_JANELA(TFrmInformaAssinatura);

namespace {
// Builds a combo whose items show the text and carry the column's code as item data. The code, not
// the position, is what gets loaded and saved, so items may be reordered or reworded without
// touching stored rows.
QComboBox* listaConfigSAT(QWidget* pai, const char* nome, const QList<std::pair<QString, QString>>& itens)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    for (const auto& [codigo, texto] : itens)
        c->addItem(texto, codigo);
    return c;
}

// With nothing selected the current data is an invalid QVariant, so the code comes back as an
// empty string.
QString codigoListaSAT(const QComboBox* c) { return c->currentData().toString(); }
// A code not in the list makes findData return -1, which leaves the combo blank instead of picking
// a wrong entry. For CM_REG_TRI, "3" gives index 2, while "9" gives -1 and is read back as an
// empty code.
void escolheListaSAT(QComboBox* c, const QString& codigo) { c->setCurrentIndex(c->findData(codigo)); }
} // namespace

// The order matters at the end: the widgets must all exist before mostra() and carregaBematech()
// write to them, and m_linha must be read before mostra() copies it.
TFrmConfigSAT::TFrmConfigSAT(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_cfg(principal)
{
    setObjectName(QStringLiteral("FrmConfigSAT"));
    setWindowTitle(s("CONFIGURAÇÕES SAT"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    const QSqlDatabase db = m_p.DBAUTO();
    const QString tab = QStringLiteral("TAB_CFG_SAT");
    // The name serves both as object name and as the column of TAB_CFG_SAT whose width limits the
    // edit, so it has to match a column. The signal is textEdited, which setText() does not emit:
    // code that fills an edit on the user's behalf has to call editando() itself.
    auto edit = [&](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        LimitaPelaColuna(e, db, tab, QLatin1String(nome));
        connect(e, &QLineEdit::textEdited, this, &TFrmConfigSAT::editando);
        return e;
    };
    auto* lay = new QVBoxLayout(this);
    auto* dados = new QGroupBox(s("DADOS DE CONFIGURAÇÃO"), this);
    auto* f = new QFormLayout(dados);
    CM_NUM_CAIXA = edit("CM_NUM_CAIXA");
    f->addRow(s("Nº Caixa"), CM_NUM_CAIXA);
    CM_COD_ATIV = edit("CM_COD_ATIV");
    // Set after edit() has applied the column's limit, so 40 characters is the length that holds
    // for this field.
    CM_COD_ATIV->setMaxLength(40);
    CM_COD_ATIV->setEchoMode(QLineEdit::Password);
    f->addRow(s("Código de Ativação"), CM_COD_ATIV);
    CM_CMH_DLL = edit("CM_CMH_DLL");
    BtnDLL = new QPushButton(QStringLiteral("..."), this);
    BtnDLL->setObjectName(QStringLiteral("BtnDLL"));
    auto* linhaDll = new QHBoxLayout;
    linhaDll->addWidget(CM_CMH_DLL, 1);
    linhaDll->addWidget(BtnDLL);
    f->addRow(QStringLiteral("DLL SAT"), linhaDll);
    CM_ASS_SWH = edit("CM_ASS_SWH");
    // The signature enters through BtnAssinaturaClick, where the pasted text is first put through
    // TConfigSAT::AssinaturaColada; typing here would bypass that step.
    CM_ASS_SWH->setReadOnly(true);
    BtnAssinatura = new QPushButton(QStringLiteral("..."), this);
    BtnAssinatura->setObjectName(QStringLiteral("BtnAssinatura"));
    auto* linhaAss = new QHBoxLayout;
    linhaAss->addWidget(CM_ASS_SWH, 1);
    linhaAss->addWidget(BtnAssinatura);
    f->addRow(QStringLiteral("Assinatura Software House"), linhaAss);
    CM_REG_TRI = listaConfigSAT(this, "CM_REG_TRI",
                       {{QStringLiteral("1"), QStringLiteral("Simples Nacional")},
                        {QStringLiteral("2"), QStringLiteral("Simples Nacional excesso de sublimite de receita bruta ")},
                        {QStringLiteral("3"), QStringLiteral("Regime Normal")}});
    f->addRow(s("Regime Tributário"), CM_REG_TRI);
    CM_REG_ISSQN = listaConfigSAT(this, "CM_REG_ISSQN",
                         {{QStringLiteral("0"), QStringLiteral("Nenhum")},
                          {QStringLiteral("1"), QStringLiteral("1 - Microempresa Municipal")},
                          {QStringLiteral("2"), QStringLiteral("2 - Estimativa")},
                          {QStringLiteral("3"), QStringLiteral("3 - Sociedade de Profissionais")},
                          {QStringLiteral("4"), QStringLiteral("4 - Cooperativa")},
                          {QStringLiteral("5"), s("5 - Microempresário Individual")},
                          {QStringLiteral("6"), s("6 - Microempresário e Empresa de Pequeno Porte")}});
    f->addRow(s("ISSQN - Regime Especial de Tributação"), CM_REG_ISSQN);
    CM_IND_RAT_ISSQN = listaConfigSAT(this, "CM_IND_RAT_ISSQN",
                             {{QStringLiteral("S"), s("Sim - Desconto sobre subtotal será rateado")},
                              {QStringLiteral("N"), s("Não - Desconto sobre subtotal NÃO será rateado")}});
    f->addRow(QStringLiteral("Indicador de rateio do desconto - ISSQN"), CM_IND_RAT_ISSQN);
    CM_VER_SAO = listaConfigSAT(this, "CM_VER_SAO", {{QStringLiteral("0.06"), QStringLiteral("0.06")},
                                            {QStringLiteral("0.07"), QStringLiteral("0.07")}});
    f->addRow(s("Versão"), CM_VER_SAO);
    CM_ENV_MAIL_SAT = edit("CM_ENV_MAIL_SAT");
    f->addRow(s("Enviar cópia dos SAT emitidos para e-mail"), CM_ENV_MAIL_SAT);
    BtnPadroes = new QPushButton(s("Padrões de preenchimento"), this);
    BtnPadroes->setObjectName(QStringLiteral("BtnPadroes"));
    f->addRow(QString(), BtnPadroes);
    // Kept for the fill-in defaults, not shown.
    CM_CFOP_PROD = edit("CM_CFOP_PROD");
    CM_CFOP_SV = edit("CM_CFOP_SV");
    // Hidden, but still filled by mostra() and read by Linha(), so both CFOP values survive a
    // save; BtnPadroesClick also hands them to the defaults window.
    CM_CFOP_PROD->hide();
    CM_CFOP_SV->hide();
    BtnAssociar = new QPushButton(QStringLiteral("Associar SAT"), this);
    BtnAssociar->setObjectName(QStringLiteral("BtnAssociar"));
    BtnAssociar->hide();
    lay->addWidget(dados);

    auto* imp = new QGroupBox(s("IMPRESSÃO"), this);
    auto* fi = new QVBoxLayout(imp);
    // The radios share imp as parent, which is what makes Qt treat them as one exclusive group:
    // checking one unchecks the other three. The clicked signal comes from the user and not from
    // setChecked(), so loading the row does not count as an edit.
    auto radio = [&](const char* nome, const QString& texto) {
        auto* r = new QRadioButton(texto, imp);
        r->setObjectName(QLatin1String(nome));
        connect(r, &QRadioButton::clicked, this, &TFrmConfigSAT::editando);
        fi->addWidget(r);
        return r;
    };
    RbTinta = radio("RbTinta", QStringLiteral("Jato de Tinta/Laser"));
    RbBematech = radio("RbBematech", QStringLiteral("Bematech"));
    RbDaruma = radio("RbDaruma", QStringLiteral("Daruma"));
    RbBobina = radio("RbBobina", QStringLiteral("Bobina 80 mm ESC/POS"));
    RbTinta->setChecked(true);
    auto* fb = new QFormLayout;
    // Not wired to editando(): the Bematech set-up belongs to this computer rather than to the
    // row, so changing it alone leaves BtnSalvar as it was.
    CmbBematech = new QComboBox(imp);
    CmbBematech->setObjectName(QStringLiteral("CmbBematech"));
    BtnBematech = new QPushButton(QStringLiteral("..."), imp);
    BtnBematech->setObjectName(QStringLiteral("BtnBematech"));
    auto* linhaBem = new QHBoxLayout;
    linhaBem->addWidget(CmbBematech, 1);
    linhaBem->addWidget(BtnBematech);
    fb->addRow(s("Configuração Bematech desse computador"), linhaBem);
    CM_CMH_IMP_BOB = edit("CM_CMH_IMP_BOB");
    fb->addRow(QStringLiteral("Caminho impressora bobina:"), CM_CMH_IMP_BOB);
    fi->addLayout(fb);
    lay->addWidget(imp);

    auto* botoes = new QHBoxLayout;
    BtnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnSalvar->setObjectName(QStringLiteral("BtnSalvar"));
    BtnInformacoes = new QPushButton(s("Informações"), this);
    BtnInformacoes->setObjectName(QStringLiteral("BtnInformacoes"));
    BtnTestar = new QPushButton(s("Testar comunicação com o  SAT"), this);
    BtnTestar->setObjectName(QStringLiteral("BtnTestar"));
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnInformacoes);
    botoes->addStretch(1);
    botoes->addWidget(BtnTestar);
    lay->addLayout(botoes);

    // activated is emitted for a choice made by the user, not for setCurrentIndex(), so filling
    // the combos does not mark the row as edited.
    for (QComboBox* c : {CM_REG_TRI, CM_REG_ISSQN, CM_IND_RAT_ISSQN, CM_VER_SAO})
        connect(c, &QComboBox::activated, this, &TFrmConfigSAT::editando);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmConfigSAT::BtnSalvarClick);
    connect(BtnTestar, &QPushButton::clicked, this, &TFrmConfigSAT::BtnTestarClick);
    connect(BtnAssociar, &QPushButton::clicked, this, &TFrmConfigSAT::BtnAssociarClick);
    connect(BtnDLL, &QPushButton::clicked, this, &TFrmConfigSAT::BtnDLLClick);
    connect(BtnAssinatura, &QPushButton::clicked, this, &TFrmConfigSAT::BtnAssinaturaClick);
    connect(BtnInformacoes, &QPushButton::clicked, this, &TFrmConfigSAT::BtnInformacoesClick);
    connect(BtnPadroes, &QPushButton::clicked, this, &TFrmConfigSAT::BtnPadroesClick);
    connect(BtnBematech, &QPushButton::clicked, this, &TFrmConfigSAT::BtnBematechClick);

    m_linha = TConfigSAT::Le(m_p);
    mostra();
    carregaBematech();
    m_p.LigaPrevineFormHide(this);
}

TFrmConfigSAT::~TFrmConfigSAT() = default;

// Copies m_linha into the widgets and resets the edit state. m_carregando is raised meanwhile so
// that editando() ignores anything set off by the filling.
void TFrmConfigSAT::mostra()
{
    m_carregando = true;
    CM_NUM_CAIXA->setText(m_linha.sNumCaixa);
    CM_COD_ATIV->setText(m_linha.sCodAtiv);
    CM_CMH_DLL->setText(m_linha.sCaminhoDLL);
    CM_ASS_SWH->setText(m_linha.sAssSWH);
    escolheListaSAT(CM_REG_TRI, m_linha.sRegTri);
    escolheListaSAT(CM_REG_ISSQN, m_linha.sRegISSQN);
    escolheListaSAT(CM_IND_RAT_ISSQN, m_linha.sIndRatISSQN);
    escolheListaSAT(CM_VER_SAO, m_linha.sVersao);
    CM_ENV_MAIL_SAT->setText(m_linha.sEmailCopia);
    CM_CMH_IMP_BOB->setText(m_linha.sCaminhoBobina);
    CM_CFOP_PROD->setText(m_linha.sCfopProd);
    CM_CFOP_SV->setText(m_linha.sCfopSv);
    // An unknown or empty model falls to RbTinta. "BOB80" checks RbBobina, whereas a value such as
    // "OUTRA" checks RbTinta, and Linha() would then return "TINTA" in its place.
    const QString m = m_linha.sModImp;
    (m == QLatin1String("BEMATECH") ? RbBematech
     : m == QLatin1String("DARUMA") ? RbDaruma
     : m == QLatin1String("BOB80")  ? RbBobina
                                    : RbTinta)
        ->setChecked(true);
    // A new row is inserted from the start.
    bEditando = m_linha.bNovo;
    BtnSalvar->setEnabled(bEditando);
    m_carregando = false;
}

// Marks the row as changed. Called by the widgets' user signals and by hand after the DLL path or
// the signature is set from code.
void TFrmConfigSAT::editando()
{
    if (m_carregando)
        return;
    bEditando = true;
    BtnSalvar->setEnabled(true);
}

// Rereads the list of set-ups and the one bound to this computer. iCodCtrImpMP is kept because
// closeEvent() passes it back together with the chosen name.
void TFrmConfigSAT::carregaBematech()
{
    const TConfigSAT::TBematech b = m_cfg.Bematech();
    iCodCtrImpMP = b.iCodCtrImpMP;
    CmbBematech->clear();
    CmbBematech->addItems(b.nomes);
    // addItems() on an emptied combo selects the first item by itself; this replaces that with the
    // bound set-up, or with no selection (-1) when its name is not in the list.
    CmbBematech->setCurrentIndex(CmbBematech->findText(b.sAtual));
}

TCfgSAT TFrmConfigSAT::Linha() const
{
    // Starts from the loaded row, so fields without a widget, such as bNovo, keep their values.
    TCfgSAT c = m_linha;
    c.sNumCaixa = CM_NUM_CAIXA->text();
    c.sCodAtiv = CM_COD_ATIV->text();
    c.sCaminhoDLL = CM_CMH_DLL->text();
    c.sAssSWH = CM_ASS_SWH->text();
    c.sRegTri = codigoListaSAT(CM_REG_TRI);
    c.sRegISSQN = codigoListaSAT(CM_REG_ISSQN);
    c.sIndRatISSQN = codigoListaSAT(CM_IND_RAT_ISSQN);
    c.sVersao = codigoListaSAT(CM_VER_SAO);
    c.sEmailCopia = CM_ENV_MAIL_SAT->text();
    c.sCaminhoBobina = CM_CMH_IMP_BOB->text();
    c.sCfopProd = CM_CFOP_PROD->text();
    c.sCfopSv = CM_CFOP_SV->text();
    // The reverse of the choice in mostra(); the four texts must stay equal in both places.
    // BEMATECH is what remains when none of the other three is checked.
    c.sModImp = RbTinta->isChecked()  ? QStringLiteral("TINTA")
                : RbBobina->isChecked() ? QStringLiteral("BOB80")
                : RbDaruma->isChecked() ? QStringLiteral("DARUMA")
                                        : QStringLiteral("BEMATECH");
    return c;
}

// Does nothing unless the row is being edited. Refusing the question drops the edits and closes; a
// failed save keeps the window open with bEditando still true, so the user can correct and try
// again.
void TFrmConfigSAT::BtnSalvarClick()
{
    if (!bEditando)
        return;
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Deseja salvar as configurações?"), kPergunta)) {
        bEditando = false;
        close();
        return;
    }
    // A copy that Salva() may alter. It replaces m_linha after a successful save, so the window's
    // row matches what was saved.
    TCfgSAT c = Linha();
    // The callback lets the save rule open the default e-mail window on top of this one without
    // knowing about windows itself.
    const bool ok = m_cfg.Salva(c, CmbBematech->currentText(), [this] {
        Janelas::AbreModal(QStringLiteral("TFrmCadEmailPadrao"), m_p, this);
    });
    // The copy address the save may have emptied.
    CM_ENV_MAIL_SAT->setText(c.sEmailCopia);
    if (!ok)
        return;
    m_linha = c;
    bEditando = false;
    close();
}

// Tests with the values on screen, saved or not, so a DLL path or activation code can be tried
// before it is stored. The window is then brought back to the front.
void TFrmConfigSAT::BtnTestarClick()
{
    m_cfg.TestaComunicacao(Linha());
    raise();
    activateWindow();
}

void TFrmConfigSAT::BtnAssociarClick()
{
    m_cfg.Associa(Linha());
    raise();
    activateWindow();
}

// A preset sArquivoDLL replaces the file dialog. A cancelled dialog returns an empty path and
// leaves the field as it was.
void TFrmConfigSAT::BtnDLLClick()
{
    const QString arq = !sArquivoDLL.isEmpty()
                            ? sArquivoDLL
                            : QFileDialog::getOpenFileName(this, QStringLiteral("Selecione a DLL do SAT"), QString(),
                                                           QStringLiteral("Biblioteca do SAT (*.so *.dll)"));
    if (arq.isEmpty())
        return;
    CM_CMH_DLL->setText(arq);
    editando();
}

void TFrmConfigSAT::BtnAssinaturaClick()
{
    TFrmInformaAssinatura d(m_p, this);
    // Accepted with an empty Memo is possible, since BtnOKClick refuses a null text but lets an
    // empty one through; the current signature is then kept.
    if (d.exec() != QDialog::Accepted || d.Memo.isEmpty())
        return;
    CM_ASS_SWH->setText(d.Memo);
    editando();
}

// An invalid page address and a browser that fails to open end in the same warning.
void TFrmConfigSAT::BtnInformacoesClick()
{
    const QUrl pagina = Instalacao::PaginaDoSite(QStringLiteral("/sat"));
    if (!pagina.isValid() || !QDesktopServices::openUrl(pagina))
        m_p.Mensagens().Informacao(s("Não foi possível abrir as informações do SAT."), kAviso);
}

void TFrmConfigSAT::BtnPadroesClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmPadraoSAT"), m_p, this,
                       {{"sCFOPProd", CM_CFOP_PROD->text()}, {"sCFOPServ", CM_CFOP_SV->text()}});
}

// Set-ups may be added, renamed or removed in the window opened here, so the list is read again
// when it closes.
void TFrmConfigSAT::BtnBematechClick()
{
    const QString atual = CmbBematech->currentText();
    Janelas::AbreModal(QStringLiteral("TFrmConfigsBematech"), m_p, this);
    carregaBematech();
    // The bound set-up wins when it is found; otherwise the choice shown before is restored, which
    // may not have been stored yet. If that name is gone as well, the combo stays blank.
    if (CmbBematech->currentIndex() < 0)
        CmbBematech->setCurrentIndex(CmbBematech->findText(atual));
}

// Runs for the close() calls in BtnSalvarClick too, even after the user declined to save: the
// Bematech choice is stored independently of the row.
void TFrmConfigSAT::closeEvent(QCloseEvent* e)
{
    m_cfg.GravaBematech(CmbBematech->currentText(), iCodCtrImpMP);
    QDialog::closeEvent(e);
}

// Modal helper that hands its result back in Memo; the caller reads it after exec() while the
// dialog object still exists.
TFrmInformaAssinatura::TFrmInformaAssinatura(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmInformaAssinatura"));
    setWindowTitle(QStringLiteral("INFORMAR ASSINATURA DA SOFTWARE HOUSE"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Informe a assinatura gerada pela ZAVOR"), this));
    MemoAssinatura = new QPlainTextEdit(this);
    MemoAssinatura->setObjectName(QStringLiteral("MemoAssinatura"));
    lay->addWidget(MemoAssinatura, 1);
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    auto* cancela = new QPushButton(QStringLiteral("Cancelar"), this);
    cancela->setObjectName(QStringLiteral("BtnCancelar"));
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    lay->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, &TFrmInformaAssinatura::BtnOKClick);
    connect(cancela, &QPushButton::clicked, this, &TFrmInformaAssinatura::BtnCancelarClick);
    resize(520, 260);
}

void TFrmInformaAssinatura::BtnOKClick()
{
    const QString a = TConfigSAT(m_p).AssinaturaColada(MemoAssinatura->toPlainText());
    // Null means the text was not accepted: the dialog stays open with the paste intact for
    // another try. Null differs from empty here, as QString("") is empty but not null.
    if (a.isNull())
        return;
    Memo = a;
    accept();
}

void TFrmInformaAssinatura::BtnCancelarClick()
{
    // Keeps the promise that Memo is empty after a cancel, whatever it held before.
    Memo.clear();
    reject();
}
