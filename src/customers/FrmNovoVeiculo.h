/*
 * Declares the dialog that collects new vehicles step by step and keeps them in a TNovoVeiculo
 * member. The widgets are public pointers, filled in by the constructor and owned through Qt
 * parents. The private habilita methods decide which step accepts input, and the click slots move
 * between them.
 */
#pragma once
// "NOVO VEÍCULO": the maker (existing or new), then the model (existing or new), then the
// versions listed under "VEÍCULOS A SEREM CADASTRADOS"; "Concluir" writes them (TNovoVeiculo).
#include "customers/NovoVeiculo.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TDMPrincipal;

class TFrmNovoVeiculo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNovoVeiculo(TDMPrincipal& principal, QWidget* pai = nullptr);

    // Exact-name lookups of the table.
    bool TemMontadora(const QString& sNome);
    bool TemModelo(int iCodMontadora, const QString& sNome);
    bool TemVersao(int iCodMontadora, int iCodModelo, const QString& sNome);

    // Returns a reference to the dialog's own member, so an opener must read it before the dialog
    // is destroyed.
    const TNovoVeiculo& Novo() const { return m_novo; }

    QComboBox* CmbMontadora = nullptr;
    QPushButton* BtnUtilizarMontadora = nullptr;
    QLineEdit* EdtNovaMontadora = nullptr;
    QPushButton* BtnUtilizarNovaMontadora = nullptr;
    QComboBox* CmbModelo = nullptr;
    QPushButton* BtnUtilizarModelo = nullptr;
    QLineEdit* EdtNovoModelo = nullptr;
    QPushButton* BtnUtilizarNovoModelo = nullptr;
    QLineEdit* EdtVersao = nullptr;
    QPushButton* BtnAdicionar = nullptr;
    QListWidget* LstVeiculos = nullptr;
    QPushButton* BtnConcluir = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QToolButton* BtnAjuda = nullptr;

public slots:
    // Called from the first showEvent. Calling it again reloads the makers and reopens the first
    // step without resetting m_novo.
    void FormShow();
    void BtnUtilizarMontadoraClick();
    void BtnUtilizarNovaMontadoraClick();
    void BtnUtilizarModeloClick();
    void BtnUtilizarNovoModeloClick();
    void BtnAdicionarClick();
    void BtnConcluirClick();
    void BtnCancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void habilitaMontadora(bool b);
    void habilitaModelo(bool bExistente, bool bNovo);
    void habilitaVersao(bool b);

    // Held by reference, so the object passed in must outlive the dialog.
    TDMPrincipal& m_p;
    TNovoVeiculo m_novo;
    // Set on the first show and not cleared afterwards.
    bool m_mostrada = false;
};
