#pragma once
// "RELATÓRIO DE SERVIÇOS": the service catalogue by type and class, with each service's value (a
// per-minute one is worth its minutes times its class's rate), printed or saved as PDF through the
// services print module and exported as CSV. It only reads: services change in their register.
#include <QDialog>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class TConsultaRelatSv;
class TDMPrincipal;

namespace NovoRelatSv {
// "Todos", then the service types' descriptions in their order, the blank ones left out.
QStringList Tipos(TDMPrincipal& principal);
// The class combo's items: "Todas", then "A" to "E" for the class codes 1 to 5.
QStringList Classes();
// The note shown once the window is up while CM_INF_RSV is "True".
QStringList LinhasInfo();
} // namespace NovoRelatSv

class TFrmNovoRelatSv : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNovoRelatSv(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmNovoRelatSv() override;

    QComboBox *CmbSv = nullptr, *CmbClasse = nullptr;
    QCheckBox *ChkIncluiInat = nullptr, *ChkNAplic = nullptr;
    QTableView* DbGridSv = nullptr;
    QPushButton *BtnImprimir = nullptr, *BtnSalvarCSV = nullptr;
    QMenu* PopImprimir = nullptr;
    QTimer* TimerInfo = nullptr;

    void Filtra();
    void CmbSvDropDown();
    const TConsultaRelatSv& Consulta() const { return *m_consulta; }
    QStandardItemModel& Grade() const { return *m_modelo; }
    void PopUpImprimirClick();
    // sCaminho: what the save dialog would give (empty asks for it; cancelling writes nothing).
    void PopUpGerarPdfClick(const QString& sCaminho = {});
    void BtnSalvarCSVClick(const QString& sCaminho = {});
    void TimerInfoTimer();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    QStandardItemModel* m_modelo = nullptr;
    std::unique_ptr<TConsultaRelatSv> m_consulta;
};
