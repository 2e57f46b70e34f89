/*
 * Edits one delivery or pick-up place through controls bound to the columns of the record in
 * Local. The key properties must be set before the window is shown, since the first show opens the
 * record, not the constructor. The commands run on Local and then refresh the controls from the
 * row, so the screen follows the record after a refusal too. A successful save ends the dialog;
 * closing it asks the record first.
 */
#include "fiscal/nfe/preparacao/FrmCadLocEntrega.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/LigacoesCadastro.h"
#include "ui/RegistroCadastro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The base form needs bRetirada, so what is registered is a subclass that fixes it.
REGISTRA_JANELA(TFrmCadLocEntrega);

TFrmCadLocalNFe::TFrmCadLocalNFe(TDMPrincipal& principal, bool bRetirada, QWidget* parent)
    : QDialog(parent), Local(principal, bRetirada), m_p(principal)
{
    setWindowTitle(bRetirada ? s("CADASTRO DE LOCAIS DE RETIRADA") : s("CADASTRO DE LOCAIS DE ENTREGA"));
    m_p.LigaPrevineFormHide(this);
    // Made before any field, because edit() and the combo boxes bind through it.
    m_lig = new TLigacoesCadastro(Local.Cadastro(), this);

    CmbFisJur = cria<QComboBox>(this, "CmbFisJur");
    CmbFisJur->addItem(QStringLiteral("Fisica"), QStringLiteral("F"));
    CmbFisJur->addItem(QStringLiteral("Juridica"), QStringLiteral("J"));
    m_lig->Liga(CmbFisJur, QStringLiteral("CM_FIS_JUR"));
    EdtCNPJ = edit("EdtCNPJ", "CM_CNPJ");
    EdtCEP = edit("EdtCEP", "CM_CEP");
    // Eight digits are required: 12345678 shows as 12345-678. text() keeps the hyphen, so an empty
    // field reads "-", not an empty string.
    EdtCEP->setInputMask(QStringLiteral("99999-999;_"));
    ImgCEP = CriaBotao(this, "ImgCEP", s("&CEP <enter>"));
    ImgCEP->setToolTip(s("Pesquisar informações do CEP"));
    EdtEnd = edit("EdtEnd", "CM_END");
    EdtNum = edit("EdtNum", "CM_NUM_END");
    EdtCmpl = edit("EdtCmpl", "CM_CMPL");
    EdtBairro = edit("EdtBairro", "CM_BAI");
    // The municipality comes from the picker or the postal code, so that its IBGE code goes with it.
    EdtCidade = edit("EdtCidade", "CM_CID");
    EdtCidade->setReadOnly(true);
    ImgMunicipio = CriaBotao(this, "ImgMunicipio", s("..."));
    ImgMunicipio->setToolTip(s("Selecionar o município"));
    CmbUF = cria<QComboBox>(this, "CmbUF");
    // The empty first item lets a place without a state be shown.
    CmbUF->addItem(QString(), QString());
    for (const QString& uf : TRegistroCadastro::UFs())
        CmbUF->addItem(uf, uf);
    m_lig->Liga(CmbUF, QStringLiteral("CM_UF"));
    for (const auto& [caixa, coluna] : {std::pair{EdtEnd, "CM_END"}, {EdtNum, "CM_NUM_END"}, {EdtCmpl, "CM_CMPL"},
                                        {EdtBairro, "CM_BAI"}})
        LimitaPelaColuna(caixa, m_p.DBAUTO(), Local.Tabela(), QString::fromLatin1(coluna));
    BtnSalvar = CriaBotao(this, "BtnSalvar", s("Salvar"));
    BtnFechar = CriaBotao(this, "BtnFechar", s("Fechar"));

    // ---- layout ----
    auto linha = [this](QGridLayout* g, int r, int c, const QString& rotulo, QWidget* w, int colunas = 1) {
        // A pair takes columns c and c + 1; with c = 0 and colunas = 3 the field covers columns 1
        // to 3, as wide as a row of two pairs.
        g->addWidget(new QLabel(rotulo, this), r, c);
        g->addWidget(w, r, c + 1, 1, colunas);
    };
    auto comBotao = [this](QWidget* w, QWidget* b) {
        // The box puts field and button in one grid cell, the field taking the spare width.
        auto* box = new QWidget(this);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(w, 1);
        h->addWidget(b);
        return box;
    };
    GrpLocal = new QGroupBox(bRetirada ? s("NOVO LOCAL DE RETIRADA - INFORME") : QString(), this);
    GrpLocal->setObjectName(QStringLiteral("GrpLocal"));
    auto* g = new QGridLayout(GrpLocal);
    linha(g, 0, 0, s("Pessoa"), CmbFisJur);
    linha(g, 0, 2, s("CPF/CNPJ"), EdtCNPJ);
    linha(g, 1, 0, s("CEP"), comBotao(EdtCEP, ImgCEP));
    linha(g, 2, 0, s("Logradouro"), EdtEnd, 3);
    linha(g, 3, 0, s("Nº"), EdtNum);
    linha(g, 3, 2, s("Complemento"), EdtCmpl);
    linha(g, 4, 0, s("Bairro"), EdtBairro, 3);
    linha(g, 5, 0, s("Município"), comBotao(EdtCidade, ImgMunicipio));
    linha(g, 5, 2, s("UF"), CmbUF);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnFechar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpLocal);
    lay->addStretch(1);
    lay->addLayout(botoes);
    resize(680, 300);

    // ---- wiring ----
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCadLocalNFe::BtnSalvarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmCadLocalNFe::reject);
    connect(ImgCEP, &QPushButton::clicked, this, &TFrmCadLocalNFe::ImgCEPClick);
    // With a mask set, QLineEdit emits returnPressed only when the mask is complete, so Enter
    // searches a full postal code; the button has no such condition.
    connect(EdtCEP, &QLineEdit::returnPressed, this, &TFrmCadLocalNFe::ImgCEPClick);
    connect(ImgMunicipio, &QPushButton::clicked, this, &TFrmCadLocalNFe::ImgMunicipioClick);
    // Connected after the binding, so the kind chosen is in the row when the mask follows it.
    connect(CmbFisJur, &QComboBox::activated, this, [this] { ajustaMascara(); });
    LigaTeclas(this, {{Qt::Key_F7, BtnSalvar}});
    TCadastro& c = Local.Cadastro();
    connect(&c, &TCadastro::EstadoMudou, this, [this] { paraTela(); });
    connect(&c, &TCadastro::LinhasMudaram, this, [this] { paraTela(); });
}

QLineEdit* TFrmCadLocalNFe::edit(const char* nome, const char* campo)
{
    auto* e = cria<QLineEdit>(this, nome);
    m_lig->Liga(e, QString::fromLatin1(campo));
    return e;
}

bool TFrmCadLocalNFe::abreLocal()
{
    // The zeros stand where the delivery window passes its party codes.
    return Local.Abre(iCod, 0, 0, sUf);
}

void TFrmCadLocalNFe::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Show events come again, for instance after a hide; the flag, set before the open, keeps the
    // record from being opened twice over an edit in progress.
    if (m_aberto)
        return;
    m_aberto = true;
    bool aberto = false;
    TentaCadastro(m_p, [&] { aberto = abreLocal(); });
    paraTela();
    if (!aberto) {
        // Deleted meanwhile by another station.
        m_p.Mensagens().Aviso(s("O local selecionado não foi encontrado."), kAviso);
        // Deferred until the show event has returned, because under exec() the loop that reject
        // must end is not running yet. The qualified call skips this class's override, which would
        // ask Local to close a place that was not opened.
        QTimer::singleShot(0, this, [this] { QDialog::reject(); });
        return;
    }
    CmbFisJur->setFocus();
}

void TFrmCadLocalNFe::ajustaMascara()
{
    // Runs at every refresh, so an unchanged mask returns early and the text is not rewritten.
    const QString mascara = Local.MascaraDocumento();
    if (EdtCNPJ->inputMask() == mascara)
        return;
    // The digits (and a CNPJ's letters) typed stay; the mask of the other kind shows them.
    const QString digitos = Texto::SoCaracteresCnpj(EdtCNPJ->text());
    // The digits were taken first because changing the mask refits the text already in the field.
    EdtCNPJ->setInputMask(mascara);
    EdtCNPJ->setText(digitos);
}

void TFrmCadLocalNFe::paraTela()
{
    // The mask goes first, so that Mostra writes the number into the mask of the row's kind of
    // person.
    ajustaMascara();
    m_lig->Mostra();
}

void TFrmCadLocalNFe::BtnSalvarClick()
{
    // Stays false when Salva refuses or stops early, and then the window remains open. The focus
    // moves last, after the refresh.
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = Local.Salva(); });
    paraTela();
    if (ok)
        accept();
    else
        m_lig->FocaRecusa();
}

void TFrmCadLocalNFe::ImgCEPClick()
{
    TentaCadastro(m_p, [&] { Local.PesquisaCEPLocal(); });
    paraTela();
    // The search leaves in sCampoFoco where to go next: CM_NUM_END leads to the number, another
    // name back to the postal code, and an empty one leaves the focus alone.
    if (Local.sCampoFoco == QLatin1String("CM_NUM_END"))
        EdtNum->setFocus();
    else if (!Local.sCampoFoco.isEmpty())
        EdtCEP->setFocus();
}

void TFrmCadLocalNFe::ImgMunicipioClick()
{
    // The picker receives the state held in the row; without a choice the optional is empty and
    // the row stays as it was.
    const std::optional<TMunicipio> municipio = Janelas::AbreEscolhaEsmaecido(
        QStringLiteral("TFrmSelMunicipio"), m_p, this, {{"sUF", Local.Texto(QStringLiteral("CM_UF"))}}).Escolha<TMunicipio>();
    if (municipio) {
        Local.AplicaMunicipioLocal(*municipio);
        paraTela();
    }
}

// Esc, "Fechar" and the close box.
void TFrmCadLocalNFe::reject()
{
    // Only a true result from Fecha lets the dialog end; otherwise it stays open with the focus on
    // the refused field.
    bool pode = false;
    TentaCadastro(m_p, [&] { pode = Local.Fecha(); });
    paraTela();
    if (pode)
        QDialog::reject();
    else
        m_lig->FocaRecusa();
}

TFrmCadLocEntrega::TFrmCadLocEntrega(TDMPrincipal& principal, QWidget* parent) : TFrmCadLocalNFe(principal, false, parent)
{
    setObjectName(QStringLiteral("FrmCadLocEntrega"));
}

bool TFrmCadLocEntrega::abreLocal()
{
    // Adds the party to the key; with both codes at their default 0 the call equals the base's.
    return Local.Abre(iCod, iCodCli, iCodFor, sUf);
}
