#pragma once
// "CADASTRO DE GRUPOS/SUB-GRUPOS": the groups in one grid and, beside it, the subgroups of the
// current group, both edited in place, with copy and paste of subgroups between groups. Opened
// modally with nothing set; each caller reopens its group and subgroup lists afterwards. The rules
// are TGrpSubGrp's.
#include <QDialog>

#include <functional>

#include <memory>

class QAction;
class QMenu;
class QPushButton;
class TDMPrincipal;
class TGradeCadastro;
class TGrpSubGrp;
class TModeloCadastro;
class TCadastro;

class TFrmCadGrpSubGrp : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadGrpSubGrp(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCadGrpSubGrp() override;

    TGrpSubGrp& Logica() { return *m_logica; }

    TGradeCadastro* GrdGrupos = nullptr;
    TGradeCadastro* GrdSubGrupos = nullptr;
    QPushButton* BtnNovoGrupo = nullptr;
    QPushButton* BtnSalvarGrupo = nullptr;
    QPushButton* BtnCancelarGrupo = nullptr;
    QPushButton* BtnExcluirGrupo = nullptr;
    QPushButton* BtnNovoSubGrupo = nullptr;
    QPushButton* BtnSalvarSubGrupo = nullptr;
    QPushButton* BtnCancelarSubGrupo = nullptr;
    QPushButton* BtnExcluirSubGrupo = nullptr;
    QPushButton* BtnCopiar = nullptr;
    QPushButton* BtnColar = nullptr;
    QMenu* PopGrupos = nullptr;
    QAction* ExcluirGrupo1 = nullptr;
    QAction* CopiarSubgrupos1 = nullptr;
    QAction* ColarSubgrupos1 = nullptr;
    QMenu* PopSubGrupos = nullptr;
    QAction* ExcluirSubgrupo1 = nullptr;

public slots:
    void BtnNovoGrupoClick();
    void BtnSalvarGrupoClick();
    void BtnCancelarGrupoClick();
    void BtnExcluirGrupoClick();
    void BtnNovoSubGrupoClick();
    void BtnSalvarSubGrupoClick();
    void BtnCancelarSubGrupoClick();
    void BtnExcluirSubGrupoClick();
    void BtnCopiarClick();
    void BtnColarClick();
    void CopiarSubgrupos1Click();
    // The group menu: posts a pending group change first, refused without a group.
    bool PopGruposPopup();
    void reject() override;

private:
    bool tenta(const std::function<void()>& acao);
    void ajustaBotoes();
    void mostraAtual(TGradeCadastro* grade, TCadastro& cad);
    void focaRecusa(TGradeCadastro* grade, TCadastro& cad);
    void ligaGrade(TGradeCadastro* grade, TCadastro& cad);
    void novo(TGradeCadastro* grade, TCadastro& cad, bool ok);
    void salva(TGradeCadastro* grade, TCadastro& cad, const std::function<bool()>& acao);
    void exclui(TGradeCadastro* grade, TCadastro& cad, const std::function<void()>& acao);

    TDMPrincipal& m_p;
    std::unique_ptr<TGrpSubGrp> m_logica;
    TModeloCadastro* m_modeloGrp = nullptr;
    TModeloCadastro* m_modeloSub = nullptr;
    bool m_sincronizando = false;
};
