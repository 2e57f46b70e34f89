/*
 * Asks whether a product's photo is named after the manufacturer's code or the description, and
 * returns the chosen name. PedeNome is the entry point: it creates the dialog, passes both texts
 * as properties, runs it and reads sTipo back. Showing the dialog resets the choice, and
 * BtnContinuarClick accepts a name once Fotopeca::Recusa has no objection. An empty result means
 * that no name was chosen.
 */
#include "products/FrmFotopeca.h"

#include "products/FotoProd.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

REGISTRA_JANELA(TFrmFotopeca);

namespace {
} // namespace

TFrmFotopeca::TFrmFotopeca(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmFotopeca"));
    setWindowTitle(QStringLiteral("FOTO DO PRODUTO"));
    // Single border, only the system menu.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    GrpEscolha = cria<QGroupBox>(this, "GrpEscolha");
    GrpEscolha->setTitle(QStringLiteral("ESCOLHA"));
    LblNome = cria<QLabel>(GrpEscolha, "LblNome");
    LblNome->setText(s("Nome que será dado a foto"));
    RadCodigo = cria<QRadioButton>(GrpEscolha, "RadCodigo");
    RadCodigo->setText(s("Código do Fabricante"));
    RadDescricao = cria<QRadioButton>(GrpEscolha, "RadDescricao");
    RadDescricao->setText(s("Descrição"));
    ImgAjuda = cria<QLabel>(GrpEscolha, "ImgAjuda");
    ImgAjuda->setText(QStringLiteral("?"));
    ImgAjuda->setToolTip(TextoAjuda());
    ImgAjuda->setFrameShape(QFrame::Box);
    ImgAjuda->setAlignment(Qt::AlignCenter);
    ImgAjuda->setMinimumSize(24, 24);
    BtnContinuar = cria<QPushButton>(GrpEscolha, "BtnContinuar");
    BtnContinuar->setText(QStringLiteral("Continuar"));
    BtnContinuar->setDefault(true);
    BtnCancelar = cria<QPushButton>(GrpEscolha, "BtnCancelar");
    BtnCancelar->setText(QStringLiteral("Cancelar"));

    auto* radios = new QHBoxLayout;
    radios->addWidget(RadCodigo);
    radios->addWidget(RadDescricao);
    radios->addWidget(ImgAjuda);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnContinuar);
    botoes->addWidget(BtnCancelar);
    auto* lg = new QVBoxLayout(GrpEscolha);
    lg->addWidget(LblNome);
    lg->addLayout(radios);
    lg->addLayout(botoes);
    auto* l = new QVBoxLayout(this);
    l->addWidget(GrpEscolha);

    connect(BtnContinuar, &QPushButton::clicked, this, &TFrmFotopeca::BtnContinuarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    m_p.LigaPrevineFormHide(this);
}

QString TFrmFotopeca::TextoAjuda()
{
    return s("Se escolher pelo CÓDIGO, a foto será\nvisualizada para a peça com este\ncódigo.\n\nSe for pela DESCRIÇÃO, todas as\n"
             "peças com essa descrição serão\nvisualizadas com essa foto");
}

QString TFrmFotopeca::PedeNome(TDMPrincipal& principal, QWidget* pai, const QString& sCodFor, const QString& sDescricao)
{
    // The pointer owns the dialog even though it has a parent; deleting it at the end of this
    // method also takes it off the parent's list.
    std::unique_ptr<QDialog> frm(Janelas::Cria(QStringLiteral("TFrmFotopeca"), principal, pai));
    if (!frm)
        return {};
    // The fields are reached by name through QDialog. A misspelt name would raise no error: Qt
    // would store a dynamic property and the member would stay unset.
    frm->setProperty("sCodFor", sCodFor);
    frm->setProperty("sDescricao", sDescricao);
    if (frm->exec() != QDialog::Accepted)
        return {};
    return frm->property("sTipo").toString();
}

void TFrmFotopeca::showEvent(QShowEvent* e)
{
    // The choice is settled before the base class handles the event, and again whenever the dialog
    // is shown.
    FormCreate();
    QDialog::showEvent(e);
}

void TFrmFotopeca::FormCreate()
{
    // The fields come as properties after construction, so the choice is settled when shown.
    sTipo.clear();
    // A code of spaces counts as missing. Its option is then disabled and the description is
    // selected, so one option is set in either case.
    const bool temCodigo = !sCodFor.trimmed().isEmpty();
    RadCodigo->setEnabled(temCodigo);
    if (temCodigo)
        RadCodigo->setChecked(true);
    else
        RadDescricao->setChecked(true);
}

void TFrmFotopeca::BtnContinuarClick()
{
    const bool bCodigo = RadCodigo->isChecked();
    // Outer spaces are dropped before the check, so "  AB12 " is tested and returned as "AB12".
    const QString nome = (bCodigo ? sCodFor : sDescricao).trimmed();
    // An empty answer means that the name is accepted; otherwise it is the text shown to the user.
    const QString recusa = Fotopeca::Recusa(nome, bCodigo);
    if (!recusa.isEmpty()) {
        // No name is left in sTipo after a refusal, and the dialog stays open for another choice.
        sTipo.clear();
        m_p.Mensagens().Aviso(recusa);
        return;
    }
    // The name must be stored before accept(), which ends the exec() in PedeNome that then reads
    // it.
    sTipo = nome;
    accept();
}
