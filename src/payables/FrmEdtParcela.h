#pragma once
// The instalment editors' windows: TFrmEdtParcela ("EDITAR PARCELAMENTO") over a series of
// finance entries, and TFrmedtParcelaBltFornec ("PARCELAS") over the parts of one split of a
// supplier payment. A row is posted when the current row leaves it or on "Confirmar"; a
// refused row stays current. TEdtParcela and TEdtParcelaBltFornec do the work.
#include <QDialog>
#include <QString>

#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;
class TDMPrincipal;
class TEdtParcela;
class TEdtParcelaBltFornec;

// What both windows share: the grid, the row being edited and its post.
class TFrmGradeParcelas : public QDialog {
    Q_OBJECT
public:
    QTableWidget* GrdParcelas = nullptr;
    QPushButton* BtnConfirmar = nullptr;

public slots:
    void BtnConfirmarClick();

protected:
    TFrmGradeParcelas(TDMPrincipal& principal, QWidget* parent);
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    // Posts row l from the grid's texts; false when refused.
    virtual bool posta(int l) = 0;
    // Whether "Confirmar" may close once no row is being edited.
    virtual bool podeFechar() { return true; }
    virtual void mostra() = 0;
    virtual QString avisoFechar() const = 0;
    // Posts the row being edited, if any; false when refused (it stays current).
    bool postaEditada();
    void preenche(int l, const QStringList& textos, int iColunasLeitura);
    void fecha(int resultado);

    TDMPrincipal& m_p;
    int m_linhaEditada = -1;
    bool m_bMostrando = false;
    bool m_bFecha = false;
};

class TFrmEdtParcela : public TFrmGradeParcelas {
    Q_OBJECT
    Q_PROPERTY(int iCodParc MEMBER iCodParc)
public:
    explicit TFrmEdtParcela(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmEdtParcela() override;
    int iCodParc = -1;
    TEdtParcela& Editor() { return *m_ed; }

protected:
    void showEvent(QShowEvent* e) override;
    bool posta(int l) override;
    void mostra() override;
    QString avisoFechar() const override;

private:
    std::unique_ptr<TEdtParcela> m_ed;
};

class TFrmedtParcelaBltFornec : public TFrmGradeParcelas {
    Q_OBJECT
    Q_PROPERTY(int iCodPgt MEMBER iCodPgt)
    Q_PROPERTY(QString sFormaPgt MEMBER sFormaPgt)
    Q_PROPERTY(double dTotal MEMBER dTotal)
    Q_PROPERTY(int iParcelas MEMBER iParcelas)
    Q_PROPERTY(QString sChaves MEMBER sChaves)
public:
    explicit TFrmedtParcelaBltFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmedtParcelaBltFornec() override;
    int iCodPgt = -1;
    QString sFormaPgt;
    double dTotal = 0;
    int iParcelas = 0;
    QString sChaves; // the split's parts, "k;k;"
    TEdtParcelaBltFornec& Editor() { return *m_ed; }

    QLabel *LblTotal = nullptr, *LblLancado = nullptr, *LblFalta = nullptr;
    QPushButton *BtnRestaurar = nullptr, *BtnLembretes = nullptr, *BtnCancelar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool posta(int l) override;
    bool podeFechar() override;
    void mostra() override;
    QString avisoFechar() const override;

private:
    std::unique_ptr<TEdtParcelaBltFornec> m_ed;
};
