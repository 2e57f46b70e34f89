#pragma once
// "CADASTRO DE VEÍCULOS DO SISTEMA": the list of the system vehicle table with its filters, the
// new-vehicle window, the online update and, under "Excluir", deletion and merge (TVeiculoMerge).
// TPainelVeiculos is the filtered list that the register and the merge window both show.
#include "customers/VeiculosSistema.h"

#include <QDialog>
#include <QWidget>

#include <optional>

class QAbstractItemModel;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class QToolButton;
class TDMPrincipal;

// A read-only list grid: whole rows, one at a time, alternating colours, no row numbers.
void PreparaGradeLista(QTableView* grade, QAbstractItemModel* modelo);

// "Montadora:" and "Modelo:" (Enter filters) over the grid "Montadora", "Modelo", "Versão".
class TPainelVeiculos : public QWidget {
    Q_OBJECT
public:
    TPainelVeiculos(TDMPrincipal& principal, QWidget* pai);

    QLineEdit* EdtMontadora = nullptr;
    QLineEdit* EdtModelo = nullptr;
    QTableView* DBGrid1 = nullptr;
    QSqlQueryModel* QryVeiculos = nullptr;
    int iSemVersao = -1; // a version the list leaves out

    // Reruns the list from the filter boxes; an engine error is shown.
    void Filtra();
    // The row under the cursor, none when the list is empty.
    std::optional<TLinhaVeiculo> Atual() const;

signals:
    void Escolhido(); // double click or Enter in the grid

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_larguras = false; // the column widths are set once, at the first list
};

class TFrmNovoCadVec : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNovoCadVec(TDMPrincipal& principal, QWidget* pai = nullptr);

    TPainelVeiculos* PnlVeiculos = nullptr;
    QLineEdit* EdtMontadora = nullptr;
    QLineEdit* EdtModelo = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnAtualizar = nullptr; // "Atualizar tabela"
    QToolButton* BtnExcluir = nullptr;   // drop-down "Excluir"
    QMenu* PopExcluir = nullptr;
    QAction* Excluir1 = nullptr;
    QAction* ransferirparaeexcluir1 = nullptr;
    QAction* Carros1 = nullptr;
    QAction* Motos1 = nullptr;
    QAction* Caminhes1 = nullptr;
    QToolButton* BtnAjuda = nullptr;
    QPushButton* BtnFechar = nullptr;

    void Filtra();
    void ApagaTodos(const QString& sTipo);

public slots:
    void BtnNovoClick();
    void BtnAtualizarClick();
    void Excluir1Click();
    void ransferirparaeexcluir1Click();
    void Carros1Click();
    void Motos1Click();
    void Caminhes1Click();

private:
    void abre(const QString& classe);

    TDMPrincipal& m_p;
};

// "TRANSFERIR VEÍCULO": the vehicle to move everything onto. The register sets the fields.
class TFrmTransfVeiculo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodVec MEMBER iCodVec)
    Q_PROPERTY(int iCodPK MEMBER iCodPK)
    Q_PROPERTY(int iCodVer MEMBER iCodVer)
    Q_PROPERTY(int icodMod MEMBER icodMod)
    Q_PROPERTY(int iCodMont MEMBER iCodMont)
    Q_PROPERTY(QString sModelo MEMBER sModelo)
public:
    explicit TFrmTransfVeiculo(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodVec = -1;  // the source vehicle row
    int iCodPK = -1;   // the source version, left out of the list
    int iCodVer = -1;  // the source version
    int icodMod = -1;  // the source model
    int iCodMont = -1; // the source maker
    QString sModelo;   // source model and version names, for the log

    TPainelVeiculos* PnlVeiculos = nullptr;
    QLineEdit* EdtMontadora = nullptr;
    QLineEdit* EdtModelo = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BtnSelecionar = nullptr;

public slots:
    void BtnSelecionarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_mostrada = false;
};
