#pragma once
// "ATUALIZAR LISTA DE VEÍCULOS": the makers of one kind in the maker's online older list, the
// models of the maker under the cursor, and the copy of the ticked makers' models into the local
// list (work in TAtuListaVec). The opener sets sTipo and reads itot afterwards.
#include "customers/AtuListaVec.h"

#include <QDialog>
#include <QString>

#include <memory>

class IFonteVeiculos;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class TDMPrincipal;

class TFrmAtuListaVec : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sTipo MEMBER sTipo)
    Q_PROPERTY(int itot MEMBER itot)
public:
    explicit TFrmAtuListaVec(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmAtuListaVec() override;

    QString sTipo; // kind of the models to fetch: "CARRO", "MOTO" or "TRUCK"
    int itot = 0;  // models added

    QGroupBox* GrpMontadoras = nullptr;
    QTableView* GrdMontadoras = nullptr;
    QStandardItemModel* MdlMontadoras = nullptr;
    QPushButton* BtnMarcarTodas = nullptr;
    QPushButton* BtnDesmarcarTodas = nullptr;
    QGroupBox* GrpVeiculos = nullptr;
    QTableView* GrdVeiculos = nullptr;
    QStandardItemModel* MdlVeiculos = nullptr;
    QLabel* LblStatus = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BtnAtualizar = nullptr;
    QTimer* TimerConecta = nullptr;

    // The ticked makers, in the grid's order.
    QStringList MontadorasMarcadas() const;

public slots:
    // Connects and lists the makers; on failure the notice and the window closes.
    void Filtra();
    void TimerConectaTimer();
    void BtnAtualizarClick();
    void BtnMarcarTodasClick();
    void BtnDesmarcarTodasClick();
    void GrdMontadorasCurrentChanged();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraModelos(const QList<TModeloOnline>& modelos);

    TDMPrincipal& m_p;
    std::unique_ptr<IFonteVeiculos> m_fonte;
    std::unique_ptr<TAtuListaVec> m_atu;
    bool m_mostrada = false;
    bool m_atualizando = false;
};
