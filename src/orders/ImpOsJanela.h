#pragma once
// What the order's and the budget's print options windows have alike: their controls named as
// the remembered settings know them, the pages "Matricial" and "Térmica (cupom)", the printable
// remarks editor and the standard remark chosen into it, this computer's printer path and
// Bematech configuration, the thermal receipt's places and the photo database check.
#include "orders/ImpOsTermica.h"
#include "orders/OpcoesOs.h"
#include "context/EmailTipos.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QCheckBox;
class TFrmDMImpOS;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TDMPrincipal;

namespace ImpOsJanela {

template <class W>
W* Nomeado(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}
// A button that never takes Enter from the window.
QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto);

// Page "Matricial" around the window's models (already made, in the order shown): the roll
// width, "Pular ... linhas no final", the selected printer with its note and the hidden kept
// printer text, and "Imprimir". A click on a model or width runs caminho.
struct TPaginaMatricial {
    QRadioButton *Rad80 = nullptr, *Rad89 = nullptr;
    QLineEdit *EdtPulaLinhas = nullptr, *EdtImpMatricial = nullptr, *cmbImpressora = nullptr;
    QPushButton *BtnSelMatricial = nullptr, *BtnImprimirMatricial = nullptr;
};
TPaginaMatricial MontaMatricial(QWidget* pg, const QList<QRadioButton*>& modelos, const QString& sNota, const std::function<void()>& caminho);

// Page "Térmica (cupom)": Bematech with this computer's configuration, Daruma, the places of
// the products; both configuration buttons run configura.
struct TPaginaTermica {
    QRadioButton *RadBema = nullptr, *RadDaruma = nullptr;
    QComboBox* CmbConfigMp = nullptr;
    QPushButton *BtnCfgBematech = nullptr, *BtnImprimirTermica = nullptr;
    QCheckBox* chkImpLoc = nullptr;
};
TPaginaTermica MontaTermica(QWidget* pg, const std::function<void()>& configura);

// The printable remarks editor, which holds at most OpcoesOs::kMaxObs characters.
QPlainTextEdit* MontaObs(QWidget* pai, const char* nome);
// The standard remark chosen in TFrmCadObsOS into the editor: it fills an empty one; otherwise
// "Yes" replaces the text and "No" appends it after a space.
void EscolheObsPadrao(TDMPrincipal& principal, QWidget* pai, QPlainTextEdit* obs);

// The printer path of the model for the window's printer key, the kept printer text offered
// to a shared entry that has none; "NÃO SELECIONADA" without model or printer.
inline const QString kNaoSelecionada = QStringLiteral("NÃO SELECIONADA");
QString CaminhoMatriz(TDMPrincipal& principal, const QString& sJanela, const QString& sImpressoraGuardada, OpcoesOs::TModeloTexto modelo,
                      bool b80mm);
// The model of the first checked radio of the list; Nenhum when none is checked.
OpcoesOs::TModeloTexto ModeloMarcado(const QList<QPair<QRadioButton*, OpcoesOs::TModeloTexto>>& modelos);
// A text print needs a printer: without one the user is told and false returned.
bool TemImpressora(TDMPrincipal& principal, const QString& sPorta);
// The "Pular" edit as a number; text that is no whole number gives 3, shown again.
int PulaLinhas(QLineEdit* edt);

// The Bematech configurations in the combo, the one of this computer for the kind selected;
// the binding row's key returned. The chosen name stored for this computer when it still exists.
int CarregaConfigMP(TDMPrincipal& principal, const QString& sTipo, QComboBox* cmb);
void GravaConfigMP(TDMPrincipal& principal, const QString& sNomeCfg, int iCodCtrImpMP);

// What both windows change of the order or budget row: the printable remarks (saved without
// tabs, and shown so) and the declarant; nothing for a row not stored yet.
void GravaObsDeclaracao(TDMPrincipal& principal, int iCodOS, QPlainTextEdit* obs, QLineEdit* nome, QLineEdit* cpf);
// The declarant taken from one of the customer's representatives ("SELECIONE O REPRESENTANTE"):
// true when one was chosen and is still the customer's, its name and CPF then in the two editors.
bool DeclaranteDoRepresentante(TDMPrincipal& principal, QWidget* pai, int iCodCli, QLineEdit* nome, QLineEdit* cpf);

// A PDF file the user chose may be written: false when none was chosen or the user keeps the
// file already there under that name (".pdf" added when it has none, as the report writes it);
// an existing one the user gives up is removed.
bool ArquivoLivre(TDMPrincipal& principal, const QString& sEscolhido);
// The report preenche fills saved as sArquivo, the user told whether it worked.
void SalvaPDF(TDMPrincipal& principal, const QString& sArquivo, const std::function<void(TFrmDMImpOS&)>& preenche);
// The report preenche fills mailed to the customer: written in this computer's own PDF folder
// (stations share the installation folder, and one customer's document must never be mailed in
// another's place) as sNome, attached to the e-mail window, and gone once it is closed. A
// walk-in budget's e-mail goes to the address typed on it (sEmailAvulso, for tpSvOrcAvu).
void EnviaPorEmail(TDMPrincipal& principal, QWidget* pai, const QString& sNome, TtipoEmails tipo, int iCodCli,
                   const std::function<void(TFrmDMImpOS&)>& preenche, const QString& sEmailAvulso = QString());

// The receipt's options: the products' places read when asked for.
ImpOs::TOpcoesTermica OpcoesTermica(TDMPrincipal& principal, const ImpOs::TDadosTexto& d, bool bImpLoc);

// "Requisição de produtos" of an order or budget: refused without products or staff, for a
// budget without right 125 (a registered user), and without right 120; then the requisition
// window over the document, by class name.
void AbreRequisicao(TDMPrincipal& principal, QWidget* pai, int iCodOS, bool bOrcamento);

} // namespace ImpOsJanela
