#pragma once
// The controls every NFS-e family's settings and preparation windows are made of: combos that keep
// the stored code in their item data, check boxes of "1"/"2", text and value boxes, each bound to
// its column both ways; the preparations' taker page, their bar and the watch on what the user
// types.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TDMPrincipal;
class TEditValor;

// A control and the column it shows, both ways.
struct TLigacaoNFSe {
    std::function<void()> mostra;
    std::function<void()> colhe;
    // The control itself, for a window that takes a column back as soon as the user changes it.
    QWidget* controle = nullptr;
};

namespace ControlesNFSe {
QComboBox* Combo(QWidget* pai, const char* nome, const QList<QPair<const char*, const char*>>& opcoes);
QList<QPair<const char*, const char*>> TiposRps();
QList<QPair<const char*, const char*>> Naturezas();
QList<QPair<const char*, const char*>> Regimes();
// The engine's special regimes, each named as the engine writes its code (6 is the ABRASF
// ME/EPP, 9 the Simples Nacional of the layouts that have it): the settings and the RPS say alike.
QList<QPair<const char*, const char*>> RegimesZv();
QList<QPair<const char*, const char*>> SituacoesIss();
// Binds a combo to a column: a code the list lacks shows as typed text.
TLigacaoNFSe LigaCombo(QComboBox* c, std::function<QString()> le, std::function<void(const QString&)> grava);
// A check box of "1" ticked, "2" not (an empty value not ticked).
TLigacaoNFSe LigaSimNao(QCheckBox* c, std::function<QString()> le, std::function<void(const QString&)> grava);
TLigacaoNFSe LigaTexto(QLineEdit* e, std::function<QString()> le, std::function<void(const QString&)> grava);
TLigacaoNFSe LigaValor(TEditValor* e, std::function<double()> le, std::function<void(double)> grava);

// A named text box of at most n characters, read-only when bSo.
QLineEdit* Texto(QWidget* pai, const char* nome, int n, bool bSo);
// Makes e the box of the service list's item as the rows keep it, four digits ("1401"): the item
// typed or pasted as it is written ("14.01") loses its point, never a digit.
void ItemDaLista(QLineEdit* e);
// The preparations' taker page "Destinatário": the group of read-only boxes, one per (label,
// column) with its box and column kept in cliente, and "Alterar dados do Cliente" (btnEditaCli).
void AbaCliente(QTabWidget* abas, const QString& sGrupo, const QList<QPair<const char*, const char*>>& campos,
                QList<QPair<QLineEdit*, QString>>& cliente, QPushButton*& btnEditaCli);
// The boxes of that page from the customer's row; the column "Pessoa" shows "Física" or "Jurídica".
void MostraCliente(TDMPrincipal& principal, const QVariant& iCodCli, const QList<QPair<QLineEdit*, QString>>& cliente);
// "Alterar dados do Cliente": the customer register over the window, dimmed.
void EditaCliente(TDMPrincipal& principal, QWidget* janela, int iCodCli);
// The preparations' bar: "Salvar", "Emitir", "Imprimir", "Configurações", "Excluir RPS".
void BarraPreparacao(QWidget* janela, QBoxLayout* lay, QPushButton*& salvar, QPushButton*& emitir, QPushButton*& imprimir,
                     QPushButton*& configuracoes, QPushButton*& excluir);
// What a user types in any box, check or combo of the window (not while bMostrando) calls alterou.
void LigaAlteracoes(QWidget* janela, const bool& bMostrando, const std::function<void()>& alterou);
} // namespace ControlesNFSe
