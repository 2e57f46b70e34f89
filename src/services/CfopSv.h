#pragma once
// The CFOPs of a service (TAB_CFOP_SV): the operations a fiscal document may bill it under, typed
// in the grid of the register's "FISCAL" tab, one row saved at a time. Within one service neither
// the CFOP (four digits) nor the description (upper case) repeats; "S" in CM_CFOP_PDR marks the
// default, which fiscal documents load, and several rows may carry it. Rows are started only for
// a saved, active service.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TCadastro;
class TDMPrincipal;

class TCfopSv : public QObject {
    Q_OBJECT
public:
    explicit TCfopSv(TDMPrincipal& principal, QObject* parent = nullptr);
    ~TCfopSv() override;

    // The list of that service; 0 or less: no service, an empty list that takes no rows.
    void Carrega(int iCodSv);
    int CodSv() const { return m_iCodSv; }
    TCadastro& Cadastro() { return *m_cad; }

    // The register tells whether "Serviço inativo" is ticked (unset: active).
    std::function<bool()> ServicoInativo;

    // "Novo" (or typing past the last row): the no-service and inactive guards, then a new row
    // with CM_CFOP_PDR "N".
    bool Novo();
    // "Salvar": the checks in order, the key of a new row, the row and the commit; the list is
    // read again. False when refused (row kept, CampoRecusado() naming the column).
    bool Salva();
    void Cancela();
    // "Excluir": asked, then the current row deleted.
    bool Exclui();
    // The "Padrão" box of that row clicked: "S" and "N" swap, the row pending until saved.
    bool AlternaPadrao(int linha);

    bool Pendente() const;
    // Before the register starts another service, searches or closes: "Deseja salvar as
    // alterações no cadastro de CFOPs do serviço?"; Yes saves (false while it stays pending), No
    // cancels.
    bool VerificaSalvar();
    QString CampoRecusado() const;

private:
    bool guardas();
    QString antesDeSalvar();
    bool repete(const QString& coluna, const QString& valor) const;

    TDMPrincipal& m_p;
    std::unique_ptr<TCadastro> m_cad;
    int m_iCodSv = 0;
};
