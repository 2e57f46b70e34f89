#pragma once
// The first page of the Land Rover diagnosis check sheet ("CheckLandFrente"), a form filled in by
// hand: the company header (or the header picture), the document boxes, the complaint, the warning
// lights, the on-board computer messages and the damage area with the picture of the model iCodMod
// (1 Defender 90, 2 Defender 110, 3 Discovery 3, 4 Freelander, 5 Freelander 2, 6 Range Rover Sport,
// 7 Range Rover Vogue; any other value, none). Shown modally it runs its preview.
#include <QDialog>
#include <QImage>

#include <functional>

class TDMPrincipal;
class TRelatorio;

class TFrmImpCheckLandFrente : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodMod MEMBER iCodMod)
public:
    explicit TFrmImpCheckLandFrente(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodMod = 0;

    // The preview over the opener, from which the user prints; Accepted when it could be laid out.
    int exec() override;
    bool Visualiza(QWidget* pai);
    bool GeraPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

    // The drawn pictures: the model's outline (null outside 1..7) and the row of warning lights.
    static QImage DesenhoModelo(int iCodMod);
    static QImage DesenhoLuzes();
    static QString NomeModelo(int iCodMod);

private:
    bool prepara(TRelatorio& r);
    bool emite(const std::function<bool(TRelatorio&)>& saida);
    TDMPrincipal& m_p;
    QString m_erro;
};
